/*
 * Answers with a single raycast whether the first thing between two raised points is a wall.
 */
#include "game/combat/WallCheck.h"

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/core/Tags.h"

namespace {

// The ray runs half a unit above the two positions.
constexpr glm::vec3 kEyeRaise{0.0f, 0.5f, 0.0f};

}  // namespace

bool WallCheck::IsWallBetween(const engine::Scene& scene, const glm::vec3& from, const glm::vec3& to) {
    engine::PhysicsSystem* physics = scene.system<engine::PhysicsSystem>();
    // Without a physics system the way counts as clear.
    if (!physics) return false;
    const glm::vec3 start = from + kEyeRaise;
    const glm::vec3 way = to + kEyeRaise - start;
    const float distance = glm::length(way);
    // Two equal positions would otherwise divide by zero when the direction is normalised below.
    if (distance <= 0.0f) return false;
    engine::RaycastHit hit;
    // Just the first hit is judged, so another collider standing in front of a wall makes the
    // answer false.
    return physics->Raycast(start, way / distance, distance, engine::PhysicsLayers::kAll, hit) &&
           hit.collider->object().CompareTag(Tags::Wall);
}
