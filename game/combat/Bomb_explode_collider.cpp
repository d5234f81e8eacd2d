/*
 * Collects what a bomb's blast volume touches and, when its timer ends, deals the blast out to it.
 * Showing the object starts the timer, and from then on Gather sorts each reported object by tag
 * and by the switches. OnFrame then applies the hits, calls the bomb's Explode and hides the
 * object, in that order. Whether a fighter counts depends on the kind of level; scenery follows
 * its switches alone.
 */
#include "game/combat/Bomb_explode_collider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/bots/ChildModeCondition.h"
#include "game/bots/Levels_boss.h"
#include "game/combat/Bomb.h"
#include "game/combat/BrickManager.h"
#include "game/combat/CombatLimits.h"
#include "game/core/Tags.h"

void Bomb_explode_collider::Fields(engine::FieldVisitor& v) {
    v.Field("damageWalls", damageWalls);
    v.Field("damagePlayer", damagePlayer);
    v.Field("damageBots", damageBots);
    v.Field("damageBoss", damageBoss);
    v.Field("pushHats", pushHats);
    v.Field("damageDoors", damageDoors);
    v.Field("damageExplosives", damageExplosives);
    v.Field("damageBricks", damageBricks);
    v.Field("friendlyFireInBossLevel", friendlyFireInBossLevel);
    v.Field("checkTime", checkTime, engine::field::AtLeast(0).Units("s"));
    v.Field("damage", damage, CombatLimits::kDamage);
    v.Field("script", script);
    v.Field("wallsTouched", wallsTouched);
    v.Field("humansTouched", humansTouched);
    v.Field("hatsTouched", hatsTouched);
    v.Field("doorsTouched", doorsTouched);
    v.Field("explosiveTouched", explosiveTouched);
    v.Field("bricksTouched", bricksTouched);
}

void Bomb_explode_collider::OnEnabled() {
    // A wait of zero or less is overwritten in the field itself, so that the volume stays up for a
    // moment in which targets can be gathered.
    if (checkTime <= 0.0f) checkTime = BlastTimer::kShortestCheckTime;
    timer.Start(checkTime);
    ClearWallsAndHumans();
}

void Bomb_explode_collider::OnFirstFrame() {
    SubscribeGameOver();
}

void Bomb_explode_collider::OnFrame() {
    if (!timer.RunOut(scene().time().deltaTime)) return;
    if (script) ApplyBlast(*script);
    if (script) script->Explode();
    object().SetActive(false);
}

// Walls, fighters and hats first, then doors, barrels and bricks, each through its manager.
void Bomb_explode_collider::ApplyBlast(const Bomb& bomb) const {
    // Only the hits are skipped here: OnFrame still calls Explode and hides the volume.
    if (Silenced(bomb)) return;
    HitWallsFightersAndHats(bomb);
    // Doors and bricks are hit from the centre of this volume, not from the position of `bomb`.
    const glm::vec3 at = transform().position();
    HitDoors(doorsTouched, at);
    HitBarrels(explosiveTouched);
    // The loop runs over a copy, so it stays valid even if breaking a brick changes
    // `bricksTouched` on the way.
    const std::vector<engine::SceneObject*> bricks = bricksTouched;
    if (BrickManager* manager = BrickManager::Instance())
        for (engine::SceneObject* brick : bricks) manager->Damage_Brick_8(brick, at);
}

void Bomb_explode_collider::Gather(const engine::Collider& other) {
    engine::SceneObject& obj = other.object();
    GatherFighter(obj);
    GatherScenery(obj);
}

void Bomb_explode_collider::GatherFighter(engine::SceneObject& obj) {
    const bool player = obj.CompareTag(Tags::Player);
    const bool bot = obj.CompareTag(Tags::Bot);
    const bool boss = obj.CompareTag(Tags::BOSS);
    // In a boss level the switches damagePlayer, damageBots and damageBoss have no say, and
    // neither has the child check. The return keeps the ordinary rules below from listing a
    // fighter that was turned down here.
    if (Levels_boss::IsBossLevel()) {
        if (boss || ((player || bot) && friendlyFireInBossLevel)) ListOnce(humansTouched, obj);
        return;
    }
    // Each kind of fighter needs its own switch, and a bot for which IsChild holds is left out
    // even with damageBots on.
    if ((player && damagePlayer) || (bot && damageBots && !ChildModeCondition::IsChild(&obj)) || (boss && damageBoss))
        ListOnce(humansTouched, obj);
}

void Bomb_explode_collider::GatherScenery(engine::SceneObject& obj) {
    if (damageWalls && obj.CompareTag(Tags::Wall)) ListOnce(wallsTouched, obj);
    if (pushHats && obj.CompareTag(Tags::Hats)) ListOnce(hatsTouched, obj);
    if (damageDoors && obj.CompareTag(Tags::Door)) ListOnce(doorsTouched, obj);
    if (damageExplosives && obj.CompareTag(Tags::Explosive)) ListOnce(explosiveTouched, obj);
    if (damageBricks && obj.CompareTag(Tags::Brick_8)) ListOnce(bricksTouched, obj);
}
