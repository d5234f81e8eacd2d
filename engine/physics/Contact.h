#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class SceneObject;

// What OnContact tells each of two solid colliders that just started touching.
struct Contact {
    Collider* collider = nullptr;  // the other collider
    SceneObject* other = nullptr;  // the object carrying the other collider
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};            // unit vector from the other collider towards this one
    glm::vec3 relativeVelocity{0.0f};  // this body's velocity minus the other's, as they were before the step
};

}  // namespace engine
