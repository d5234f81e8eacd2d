#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <limits>
#include <optional>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

// The built-in pilot of `--autoplay`: a joystick source like the keyboard or an input script. It reads the
// scene and answers with the two stick axes (x is world right, y is world forward); it never calls into the
// game. It runs at the nearest enemy (along the navigation mesh, round walls), lets go of the stick to throw when a
// bomb is ready and an enemy is in reach, runs from lit bombs close by, and fetches a bomb-charge pickup when out of
// charges. On a child level it first walks to the tied-up children to free them; on a boss level it bombs the boss and
// steps out of the way of its bowling balls. Deterministic: it reads only the scene and the run's time.
class Autopilot {
  public:
    // The arena the pilot keeps to, on the floor plane; unbounded when the level has none.
    struct Arena {
        glm::vec2 centre{0.0f};
        float radius = std::numeric_limits<float>::infinity();
        // Whether a point has floor to stand on (the navigation mesh, on islands and bridges); empty: everywhere
        // inside the radius.
        std::function<bool(glm::vec2)> walkable{};
    };

    // A rolling bowling ball on the floor plane.
    struct Ball {
        glm::vec2 at{0.0f};
        glm::vec2 velocity{0.0f};
    };

    // The next corner of the walkable way to a goal (round walls); none where there is no navigation mesh or no
    // way, and then the pilot goes straight at the goal. The mesh is asked only when a decision uses the way
    // (most frames throw, dodge or circle without it), and once.
    class Way {
      public:
        Way() = default;
        Way(glm::vec2 corner) : corner_(corner), asked_(true) {}  // a corner already known
        explicit Way(std::function<std::optional<glm::vec2>()> find) : find_(std::move(find)) {}

        std::optional<glm::vec2> corner() const {
            if (!asked_ && find_) corner_ = find_();
            asked_ = true;
            return corner_;
        }
        glm::vec2 value_or(glm::vec2 goal) const { return corner().value_or(goal); }

      private:
        std::function<std::optional<glm::vec2>()> find_;
        mutable std::optional<glm::vec2> corner_;
        mutable bool asked_ = false;
    };

    // What the pilot sees of the scene, flattened onto the floor plane (x, z). Its ways ask the scene's mesh, so
    // it is used while the scene stands as it was read.
    struct Situation {
        glm::vec2 me{0.0f};
        std::vector<glm::vec2> enemies{};   // active, alive, not friends; scene order
        Way wayToEnemy{};                   // to the nearest enemy
        std::vector<glm::vec2> litBombs{};  // thrown or dropped bombs not yet gone off
        // Where bombs need charges and none is left (and none is in the hand): the nearest bomb-charge pickup
        // lying in the arena, and the walkable way to it.
        std::optional<glm::vec2> pickup{};
        Way wayToPickup{};
        std::vector<glm::vec2> children{};  // tied-up children nobody has started to free; scene order
        Way wayToChild{};                   // to the nearest such child
        std::vector<Ball> balls{};          // the boss's bowling balls still rolling
        bool bombReady = false;             // a bomb is in the hand
        bool enemyInReach = false;          // a release now throws it at an enemy
        bool moving = false;                // the weapon saw the stick pushed on the last frame
        float holdTimeLeft = std::numeric_limits<float>::infinity();
        Arena arena{};
        double t = 0.0;
    };

    // Lit bombs nearer than this are run from (a little more than an ordinary blast's reach).
    static constexpr float kDodgeRadius = 3.5f;
    // A thrown bomb lands about three and a half units ahead; released within this of an enemy, the blast
    // still catches it (the auto-aim's range is wider than a throw).
    static constexpr float kThrowReach = 5.0f;
    // Closer than this to its enemy the pilot circles it instead of running into its blasts.
    static constexpr float kCloseIn = 3.0f;
    // A ball whose line passes closer than this, coming within the look-out time, is stepped out of.
    static constexpr float kBallClearance = 1.6f;
    static constexpr float kBallLookOut = 2.0f;
    // A bomb about to go off in the hand is thrown whatever is in reach.
    static constexpr float kLastMoment = 0.3f;

    glm::vec2 Steer(const engine::Scene& scene, double t) const;

    // Nothing without a player.
    static std::optional<Situation> Read(const engine::Scene& scene, double t);
    static glm::vec2 Decide(const Situation& s);

    // The decisions Decide is made of.
    static std::optional<glm::vec2> Nearest(glm::vec2 me, const std::vector<glm::vec2>& points, float within);
    static bool ShouldRelease(const Situation& s);
    // Away from `bomb`, or across its line when running straight away would leave the arena.
    static glm::vec2 Dodge(glm::vec2 me, glm::vec2 bomb, const Arena& arena);
    // Toward `enemy` by way of `way` (the next corner on the way to it), or round it once close.
    static glm::vec2 Approach(glm::vec2 me, glm::vec2 enemy, glm::vec2 way, const Arena& arena);
    // Toward the pickup by way of the next corner on the walkable way to it.
    static glm::vec2 FetchCharges(const Situation& s);
    // Out of the way of a bowling ball about to run the pilot over, if one is; across its line, on the side
    // the pilot already stands (or the one that stays in the arena).
    static std::optional<glm::vec2> DodgeBalls(glm::vec2 me, const std::vector<Ball>& balls, const Arena& arena);
    // To the nearest tied-up child, by way of `way`, to free it by touch.
    static glm::vec2 FreeChild(glm::vec2 me, glm::vec2 child, glm::vec2 way);
    // With no one to fight: a slow lap round the arena's centre.
    static glm::vec2 Wander(glm::vec2 me, const Arena& arena, double t);

  private:
    // The first of `choices` (unit vectors) that keeps a short run from `me` inside the arena and on its floor,
    // else the first that ends on floor, else the one that ends nearest the arena's centre.
    static glm::vec2 StayInside(glm::vec2 me, const std::vector<glm::vec2>& choices, const Arena& arena);
};

}  // namespace app
