/*
 * Runs one barrel blast from the moment its object is shown until it hides itself. Enabling starts
 * a timer, Gather sorts touched objects into lists by tag and switches, and the frame in which the
 * timer runs out applies the blast to those lists. The barrel sets the damage before it shows this
 * volume.
 */
#include "game/combat/ExplosiveCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/bots/ChildModeCondition.h"
#include "game/combat/CombatLimits.h"
#include "game/combat/Explosive.h"
#include "game/core/Tags.h"
#include "game/player/PlayerManager.h"

void ExplosiveCollider::Fields(engine::FieldVisitor& v) {
    v.Field("damageWalls", damageWalls);
    v.Field("damagePlayer", damagePlayer);
    v.Field("damageBots", damageBots);
    v.Field("damageBoss", damageBoss);
    v.Field("damageChilds", damageChilds);
    v.Field("pushHats", pushHats);
    v.Field("damageDoors", damageDoors);
    v.Field("damageExplosives", damageExplosives);
    v.Field("checkTime", checkTime, engine::field::AtLeast(0).Units("s"));
    v.Field("damage", damage, CombatLimits::kDamage);
    v.Field("script", script);
    v.Field("wallsTouched", wallsTouched);
    v.Field("humansTouched", humansTouched);
    v.Field("hatsTouched", hatsTouched);
    v.Field("doorsTouched", doorsTouched);
    v.Field("explosiveTouched", explosiveTouched);
}

void ExplosiveCollider::OnEnabled() {
    // A wait of zero or less is raised to the shortest one, because targets are gathered while the
    // wait runs.
    if (checkTime <= 0.0f) checkTime = BlastTimer::kShortestCheckTime;
    timer.Start(checkTime);
    ClearWallsAndHumans();
}

void ExplosiveCollider::OnFrame() {
    if (!timer.RunOut(scene().time().deltaTime)) return;
    ApplyBlast();
    // The barrel is told even when ApplyBlast did nothing, so after game over it still shows its
    // explosion and hides.
    if (script) script->Explode();
    object().SetActive(false);
}

// Walls, fighters and hats first, then doors and other barrels; damage is credited to the player.
void ExplosiveCollider::ApplyBlast() const {
    // The barrel is needed here because the push settings and the push origin are read from it.
    if (gameOver || !script) return;
    const PlayerManager* players = PlayerManager::Instance();
    // Without a player manager the blast has no owner, but it still lands.
    HitWallsFightersAndHats(
        {script->transform().position(), players ? players->player : nullptr, script->pushTarget, script->pushPower});
    HitDoors(doorsTouched, transform().position());
    HitBarrels(explosiveTouched);
}

void ExplosiveCollider::Gather(const engine::Collider& other) {
    engine::SceneObject& obj = other.object();
    GatherFighter(obj);
    GatherScenery(obj);
}

void ExplosiveCollider::GatherFighter(engine::SceneObject& obj) {
    const bool player = obj.CompareTag(Tags::Player) && damagePlayer;
    // With damageChilds off, a bot that counts as a child is left out; with it on, the child test
    // is not even run.
    const bool bot = obj.CompareTag(Tags::Bot) && damageBots && (damageChilds || !ChildModeCondition::IsChild(&obj));
    const bool boss = obj.CompareTag(Tags::BOSS) && damageBoss;
    if (player || bot || boss) ListOnce(humansTouched, obj);
}

void ExplosiveCollider::GatherScenery(engine::SceneObject& obj) {
    if (damageWalls && obj.CompareTag(Tags::Wall)) ListOnce(wallsTouched, obj);
    if (pushHats && obj.CompareTag(Tags::Hats)) ListOnce(hatsTouched, obj);
    if (damageDoors && obj.CompareTag(Tags::Door)) ListOnce(doorsTouched, obj);
    // The barrel is still active while its blast gathers, so without this test it could be listed
    // and hit by its own blast.
    const bool own = script && &obj == &script->object();
    if (damageExplosives && obj.CompareTag(Tags::Explosive) && !own) ListOnce(explosiveTouched, obj);
}
