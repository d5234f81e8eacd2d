#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

class Bomb;

namespace app {

// Counts, for a run, how many bomb throws of bots at targets between `kNearest` and `kFarthest` away hit
// their target, by the compass direction from thrower to target (north is world +z, east +x). A throw hits
// when its target loses hit points in the frame its bomb explodes; a bomb that sinks or outlives
// `kOutcomeSeconds` misses; throws whose bombs go off after game over (when nobody can be hurt) or whose
// target could not be hurt (dead, invulnerable, or a child) by then are left out.
class BotThrowWatch {
  public:
    static constexpr float kNearest = 2.5f;
    static constexpr float kFarthest = 5.5f;
    static constexpr double kOutcomeSeconds = 8.0;
    static constexpr std::array<const char*, 8> kDirections{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

    struct Tally {
        int throws = 0;
        int hits = 0;
    };

    // Call once per frame, after the frame ran.
    void Sample(const engine::Scene& scene, double dt);
    // {"N": {"throws": n, "hits": h}, ...}
    nlohmann::json Summary() const;

    // The compass sector (index into kDirections) of the horizontal way from `from` to `to`.
    static int Sector(const glm::vec3& from, const glm::vec3& to);

  private:
    struct Hand {
        int bot = 0;
        const Bomb* held = nullptr;
    };
    struct Flight {
        const Bomb* bomb = nullptr;
        const engine::SceneObject* target = nullptr;
        int sector = 0;
        int targetHp = 0;
        bool targetVulnerable = false;
        double age = 0.0;
    };

    void WatchHands(const engine::Scene& scene);
    void Settle(double dt);
    Hand& HandOf(int bot);

    const engine::Scene* scene_ = nullptr;
    std::vector<Hand> hands_;      // in the order the bots were first seen
    std::vector<Flight> flights_;  // in the order the bombs were thrown
    std::array<Tally, 8> tallies_{};
};

}  // namespace app
