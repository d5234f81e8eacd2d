/*
 * Builds a ray from the main camera through a pixel and reports the first physics hit within
 * kReach.
 */
#include "game/util/ScreenRay.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

bool ScreenRay::PointUnder(engine::Scene& scene, glm::vec2 pixel, std::uint32_t layerMask, glm::vec3& point) {
    engine::SceneObject* main = scene.mainCamera();
    auto* camera = main ? main->GetComponent<engine::Camera>() : nullptr;
    auto* physics = scene.system<engine::PhysicsSystem>();
    if (!camera || !physics) return false;
    const glm::vec3 from = main->transform().position();
    // Depth 1 just picks a second point on the ray; the subtraction below needs it to differ from
    // the camera position.
    const glm::vec3 through = camera->ScreenToWorldPoint({pixel.x, pixel.y, 1.0f});
    engine::RaycastHit hit;
    // On failure `point` keeps the caller's value.
    if (!physics->Raycast(from, glm::normalize(through - from), kReach, layerMask, hit)) return false;
    point = hit.point;
    return true;
}
