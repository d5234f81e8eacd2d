#pragma once

#include <glm/vec3.hpp>

class Bot_move_order;

namespace engine {
class Scene;
}  // namespace engine

namespace test {

// A bot that walks on the scene's navigation mesh: a staged object "Bot" with a walking fighter's body, hit
// points, a Bot and its movement brain wired together, committed. It is left untagged, so its Bot skips the
// registry and the role rolls: a test sets the role and, where it needs one, the tag.
struct WalkingBot {
    int hp = 3;
    bool child = false;

    Bot_move_order& AddTo(engine::Scene& scene, const glm::vec3& position) const;
};

}  // namespace test
