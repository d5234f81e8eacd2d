/*
 * Filters the bus's damage events down to those that hit `main` and answers each with a camera
 * shake at its position and, if `vibrate` is set, a vibration request.
 */
#include "game/camera/PlayerCamShakeAtDmg.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventManager.h"

void PlayerCamShakeAtDmg::Fields(engine::FieldVisitor& v) {
    v.Field("main", main, engine::field::Required());
    v.Field("vibrate", vibrate);
}

void PlayerCamShakeAtDmg::OnFirstFrame() {
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        engine::Log::Error("PlayerCamShakeAtDmg: the scene has no EventManager", &object());
        return;
    }
    bus->OnDamageTarget.Subscribe(this, &PlayerCamShakeAtDmg::TargetDamaged);
}

// The shake is asked without the distance test: it is the player who was hit.
void PlayerCamShakeAtDmg::TargetDamaged(engine::SceneObject* target, int, engine::SceneObject*) {
    // Damage to other objects arrives here too. The null test keeps an unset `main` from matching
    // a null target.
    if (!main || target != main) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    bus->CameraShake(main->transform().position(), false);
    if (vibrate) bus->VibrateCreate();
}
