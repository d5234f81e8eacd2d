#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;

// The closest collider a ray met.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;  // from the ray's origin to `point`
};

}  // namespace engine
