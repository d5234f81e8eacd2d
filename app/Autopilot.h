#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Scene;
}

namespace app {

// The built-in pilot of `sim --autoplay`: steers the player toward the nearest active bot, or walks a slow
// circle when there is none. Deterministic: it reads only the scene.
class Autopilot {
public:
    glm::vec2 Steer(const engine::Scene& scene, double t) const;
};

}  // namespace app
