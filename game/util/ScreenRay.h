#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {
class Scene;
}

// What lies under a point of the screen: a ray from the main camera through the pixel, against the physics
// world.
class ScreenRay {
  public:
    static constexpr float kReach = 1000.0f;

    // The first solid point under `pixel` (from the bottom-left) on `layerMask`; false when there is none, or no
    // main camera or physics.
    static bool PointUnder(engine::Scene& scene, glm::vec2 pixel, std::uint32_t layerMask, glm::vec3& point);
};
