#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class SceneObject;

// Two colliders touching or overlapping in one step. For a trigger pair `a` is the volume (the earlier one of
// two volumes); for a contact `a` is the earlier collider.
struct ColliderPair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    // The objects whose components hear for each side besides the collider's own (the body's object).
    SceneObject* listenerA = nullptr;
    SceneObject* listenerB = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};            // from b towards a
    glm::vec3 relativeVelocity{0.0f};  // a's body minus b's, before the step
    float distance = 0.0f;             // negative when penetrating
};

}  // namespace engine
