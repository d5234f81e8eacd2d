#pragma once

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Places a per-fighter overlay (hearts, name plate) on the screen over a point of the world.
class ScreenOverlay {
  public:
    // Moves `overlay` to the camera's screen point of `world` (through its RectTransform when it has one) and
    // returns that point: pixels from the bottom-left plus depth.
    static glm::vec3 Follow(engine::Transform& overlay, const engine::Camera& cam, const glm::vec3& world);
};
