#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

// Keeps the longest time any bot (an active object tagged "Bot") free to walk stood still short of where it was
// sent during a run: a bot counts while it is alive and its movement brain has started and is neither stunned,
// bowled over nor stopped by the match's end, whether its navigation agent is on or not (so waiting children,
// stunned, bowled, dead and finished bots do not count, and a bot whose agent was switched off for good does),
// and stands still while it stays within `kStillRadius` of where it stopped. A bot whose agent is on the mesh
// and has arrived is waiting for its next order, not idle, and starts afresh. The bots are looked at every
// `kSampleSeconds`, which keeps the watch cheap beside the game.
class BotIdleWatch {
  public:
    static constexpr float kStillRadius = 0.25f;
    static constexpr double kSampleSeconds = 0.1;

    struct Longest {
        std::string bot;  // "Name#id", empty when no bot ever stood still
        double seconds = 0.0;
    };

    // Call once per frame, after the frame ran.
    void Sample(const engine::Scene& scene, double dt);
    const Longest& longest() const { return longest_; }

  private:
    struct Watch {
        int id = 0;
        glm::vec3 anchor{0.0f};
        double still = 0.0;
        bool seen = false;
    };

    void Look(const engine::Scene& scene, double dt);
    Watch& WatchFor(int id, const glm::vec3& position);

    const engine::Scene* scene_ = nullptr;
    double sinceLook_ = 0.0;
    std::vector<Watch> watches_;  // in the order the bots were first seen
    Longest longest_;
};

}  // namespace app
