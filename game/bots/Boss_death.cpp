/*
 * Waits for the bus to report that `main` was killed, then switches on objects prepared in the
 * scene: the wall-breaking trigger, together with a bowled-over event, and the death effect.
 */
#include "game/bots/Boss_death.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventManager.h"

void Boss_death::Fields(engine::FieldVisitor& v) {
    v.Field("main", main, engine::field::Required());
    v.Field("useColider", useColider);
    v.Field("deathDestructCollider", deathDestructCollider);
    v.Field("useFX", useFX);
    v.Field("fx", fx);
}

void Boss_death::OnFirstFrame() {
    if (EventManager* bus = EventManager::Instance())
        bus->OnTargetKiiledBy.Subscribe(this, &Boss_death::TargetKilled);
    else
        engine::Log::Error("Boss_death: the scene has no EventManager", &object());
}

void Boss_death::TargetKilled(engine::SceneObject* target, engine::SceneObject*) {
    // An unset `main` is ruled out first, since a null target would otherwise match it.
    if (!main || target != main) return;
    if (useColider) {
        if (deathDestructCollider) deathDestructCollider->SetActive(true);
        if (const EventManager* bus = EventManager::Instance()) bus->BowlBall_Kill(main);
    }
    if (useFX && fx) {
        fx->SetActive(true);
        // Detached, so the effect no longer moves or gets switched off with its old parent.
        fx->SetParent(nullptr);
    }
}
