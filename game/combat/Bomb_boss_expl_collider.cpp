/*
 * Gathers targets for a boss-level bomb while a short timer runs, then hits them and explodes the
 * bomb. Being enabled starts the timer, Gather fills the lists in the meantime, and OnFrame does
 * nothing until the time is up. Hiding the object at the end lets a later showing start a new
 * round.
 */
#include "game/combat/Bomb_boss_expl_collider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/combat/Bomb.h"
#include "game/combat/CombatLimits.h"
#include "game/core/Tags.h"

void Bomb_boss_expl_collider::Fields(engine::FieldVisitor& v) {
    v.Field("checkTime", checkTime, engine::field::AtLeast(0).Units("s"));
    v.Field("script", script);
    v.Field("damage", damage, CombatLimits::kDamage);
    v.Field("wallsTouched", wallsTouched);
    v.Field("humansTouched", humansTouched);
    v.Field("hatsTouched", hatsTouched);
}

void Bomb_boss_expl_collider::OnEnabled() {
    timer.Start(checkTime);
    ClearWallsAndHumans();
}

void Bomb_boss_expl_collider::OnFirstFrame() {
    SubscribeGameOver();
}

void Bomb_boss_expl_collider::OnFrame() {
    if (!timer.RunOut(scene().time().deltaTime)) return;
    // `script` is needed for both the hits and the explosion; when it is null, the volume skips
    // both and simply hides.
    if (script) HitWallsFightersAndHats(*script);
    if (script) script->Explode();
    object().SetActive(false);
}

void Bomb_boss_expl_collider::Gather(const engine::Collider& other) {
    engine::SceneObject& obj = other.object();
    if (obj.CompareTag(Tags::Player) || obj.CompareTag(Tags::Bot)) ListOnce(humansTouched, obj);
    if (obj.CompareTag(Tags::Wall)) ListOnce(wallsTouched, obj);
    if (obj.CompareTag(Tags::Hats)) ListOnce(hatsTouched, obj);
}
