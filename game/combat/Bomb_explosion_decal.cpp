/*
 * Casts a ray from `from` straight down and puts a decal where it meets the floor. The mark is
 * laid against the surface by the hit's normal and then given a random heading.
 */
#include "game/combat/Bomb_explosion_decal.h"

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/VectorMath.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

constexpr float kFloorReach = 100.0f;
const glm::vec3 kWorldDown{0.0f, -1.0f, 0.0f};

}  // namespace

void Bomb_explosion_decal::Fields(engine::FieldVisitor& v) {
    v.Field("explosionDecal", explosionDecal);
    v.Field("from", from);
    v.Field("floor", floor);
}

void Bomb_explosion_decal::CreateDecal() {
    if (!explosionDecal || !from) {
        engine::Log::Error("Bomb_explosion_decal: fields 'explosionDecal' and 'from' must both be set", &object());
        return;
    }
    engine::PhysicsSystem* physics = scene().system<engine::PhysicsSystem>();
    engine::RaycastHit hit;
    // The ray is cast before anything is made, so a miss leaves no stray mark in the scene.
    if (!physics ||
        !physics->Raycast(from->position(), kWorldDown, kFloorReach, static_cast<std::uint32_t>(floor), hit))
        return;
    engine::SceneObject& mark = explosionDecal->Instantiate(scene());
    mark.transform().SetPosition(hit.point);
    // The normal points out of the floor, so its negative makes the mark face into the surface.
    mark.transform().SetRotation(engine::LookRotation(-hit.normal));
    glm::vec3 angles = mark.transform().eulerAngles();
    // Only the y angle is replaced, by a whole number of degrees; x and z keep what the normal
    // gave them.
    angles.y = static_cast<float>(scene().random().Range(0, 360));
    mark.transform().SetEulerAngles(angles);
}
