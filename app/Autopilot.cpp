#include "app/Autopilot.h"

#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace app {

glm::vec2 Autopilot::Steer(const engine::Scene& scene, double t) const {
    const engine::SceneObject* player = scene.FindWithTag("Player");
    if (!player) return glm::vec2(0.0f);
    const glm::vec3 from = player->transform().position();
    float best = std::numeric_limits<float>::max();
    glm::vec2 toward(0.0f);
    for (const engine::SceneObject* bot : scene.FindAllWithTag("Bot")) {
        const glm::vec3 d = bot->transform().position() - from;
        const float dist = d.x * d.x + d.z * d.z;
        if (dist < best && dist > 1e-6f) {
            best = dist;
            toward = glm::vec2(d.x, d.z) / std::sqrt(dist);
        }
    }
    if (best < std::numeric_limits<float>::max()) return toward;
    // No one to chase: a circle of about ten seconds a lap. Joystick x is world right, y is world forward.
    const double angle = t * 0.6;
    return glm::vec2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
}

}  // namespace app
