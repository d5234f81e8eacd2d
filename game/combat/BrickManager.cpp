/*
 * Passes blast hits on to brick blocks, which it looks up by scene object. The map behind Find is
 * filled on the first frame, so a hit that comes earlier finds no block and does nothing.
 */
#include "game/combat/BrickManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "game/combat/Brick_8.h"
#include "game/combat/CombatLimits.h"
#include "game/core/Tags.h"

void BrickManager::Fields(engine::FieldVisitor& v) {
    v.Field("bricks_8_HP", bricks_8_HP, CombatLimits::kStartHitPoints);
    v.Field("explosionForce", explosionForce, engine::field::AtLeast(0));
    v.Field("explosionRaduis", explosionRaduis, engine::field::AtLeast(0).Units("world units"));
    v.Field("forceRange", forceRange, engine::field::Range(0, 1));
    v.Field("bricks_8", bricks_8);
}

void BrickManager::OnWake() {
    ClaimOrDeactivate(*this);
}

void BrickManager::OnFirstFrame() {
    SceneryLookup::Register(scene(), Tags::Brick_8, bricks_8, bricks_8_Dict);
}

Brick_8* BrickManager::Find(const engine::SceneObject* obj) const {
    return SceneryLookup::Find(bricks_8_Dict, obj);
}

void BrickManager::Damage_Brick_8(engine::SceneObject* brick, glm::vec3 dmgPos) {
    if (Brick_8* b = Find(brick)) b->Damage(dmgPos);
}

// Each call draws anew, so pieces can get different forces. With explosionForce 500 and forceRange
// 0.3 the factor lies between 0.7 and 1.3, giving 350 to 650.
float BrickManager::GetRandomizedForce() const {
    return scene().random().Range(1.0f - forceRange, 1.0f + forceRange) * explosionForce;
}
