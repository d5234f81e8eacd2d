/*
 * Sorts the colliders met by one blast arm into lists of fighters, walls and hats, going by tag.
 * Gather adds to the lists and Release takes objects out as they leave. The arm has no timer of
 * its own: Bomb_4ways_colliders calls ApplyBlast on it when the shared wait is over.
 */
#include "game/combat/Bomb4ways_col.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/bots/Levels_boss.h"
#include "game/combat/CombatLimits.h"
#include "game/core/Tags.h"

void Bomb4ways_col::Fields(engine::FieldVisitor& v) {
    v.Field("fireFX", fireFX);
    v.Field("damage", damage, CombatLimits::kDamage);
    v.Field("wallsTouched", wallsTouched);
    v.Field("humansTouched", humansTouched);
    v.Field("hatsTouched", hatsTouched);
    v.Field("friendlyFireInBossLevel", friendlyFireInBossLevel);
}

// The first showing of the arm is the blast itself: its fire leaves the bomb and burns where it is.
void Bomb4ways_col::OnWake() {
    SubscribeGameOver();
    if (!fireFX) return;
    fireFX->SetParent(nullptr);
    fireFX->SetActive(true);
}

void Bomb4ways_col::Gather(const engine::Collider& other) {
    engine::SceneObject& obj = other.object();
    const bool fighter = obj.CompareTag(Tags::Player) || obj.CompareTag(Tags::Bot);
    // In a boss level with friendlyFireInBossLevel off, a player or bot is passed over, while an
    // object tagged as boss is listed whatever the level or switch.
    if ((fighter && (!Levels_boss::IsBossLevel() || friendlyFireInBossLevel)) || obj.CompareTag(Tags::BOSS))
        ListOnce(humansTouched, obj);
    if (obj.CompareTag(Tags::Wall)) ListOnce(wallsTouched, obj);
    if (obj.CompareTag(Tags::Hats)) ListOnce(hatsTouched, obj);
}

void Bomb4ways_col::Release(const engine::Collider& other) {
    const engine::SceneObject& obj = other.object();
    if (obj.CompareTag(Tags::Player) || obj.CompareTag(Tags::Bot)) Unlist(humansTouched, obj);
    if (obj.CompareTag(Tags::Wall)) Unlist(wallsTouched, obj);
    if (obj.CompareTag(Tags::Hats)) Unlist(hatsTouched, obj);
}
