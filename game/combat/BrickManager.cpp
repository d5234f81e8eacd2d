#include "game/combat/BrickManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/combat/Brick_8.h"
#include "game/core/Tags.h"

void BrickManager::Fields(engine::FieldVisitor& v) {
    v.Field("bricks_8_HP", bricks_8_HP);
    v.Field("explosionForce", explosionForce);
    v.Field("explosionRaduis", explosionRaduis);
    v.Field("forceRange", forceRange);
    v.Field("bricks_8", bricks_8);
}

void BrickManager::OnWake() {
    ClaimOrDeactivate(*this);
}

void BrickManager::OnFirstFrame() {
    for (engine::SceneObject* obj : scene().FindAllWithTag(Tags::Brick_8)) {
        Brick_8* brick = obj->GetComponent<Brick_8>();
        if (!brick || bricks_8_Dict.contains(obj)) continue;
        bricks_8.push_back(obj);
        bricks_8_Dict.emplace(obj, brick);
    }
}

Brick_8* BrickManager::Find(const engine::SceneObject* obj) const {
    const auto it = bricks_8_Dict.find(obj);
    return it == bricks_8_Dict.end() ? nullptr : it->second;
}

void BrickManager::Damage_Brick_8(engine::SceneObject* brick, glm::vec3 dmgPos) {
    if (Brick_8* b = Find(brick)) b->Damage(dmgPos);
}

float BrickManager::GetRandomizedForce() const {
    return scene().random().Range(1.0f - forceRange, 1.0f + forceRange) * explosionForce;
}
