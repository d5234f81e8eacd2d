#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Scene;
}  // namespace engine

// Whether a wall stands between two fighters, as the player's auto-aim and the bots' bomb brains see it.
class WallCheck {
  public:
    // Casts a ray from `from` towards `to`, both raised by half a unit, no longer than the way between them
    // and against all layers; true when the first collider hit is tagged "Wall". No hit, or any other first
    // hit, leaves the way clear.
    static bool IsWallBetween(const engine::Scene& scene, const glm::vec3& from, const glm::vec3& to);
};
