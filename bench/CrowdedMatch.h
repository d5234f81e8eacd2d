#pragma once

#include <string>

#include "app/Autopilot.h"
#include "tests/support/LoadedLevel.h"

// The busiest shipped level grown to `fighters` fighters: its own bots plus copies of the free-for-all bot on
// a ring, the match started by the autopilot's first push. Every fighter runs its movement and bomb brains.
class CrowdedMatch {
  public:
    static constexpr const char* kLevel = "new_lvl_5";  // eight bots, walls, the live rating and kill feed
    static constexpr int kShippedFighters = 8;

    // The level's own arena, however many fighters it holds, or one stretched on the floor plane by
    // sqrt(fighters / kShippedFighters) (floor, walls, fighters, rune places, the bots' walking radius and the
    // navigation box), so that fighters stand as densely as in the shipped level.
    enum class Arena { Shipped, SameDensity };

    CrowdedMatch(int fighters, unsigned seed = 11, Arena arena = Arena::Shipped);

    // One frame with the autopilot at the stick, as in `sim --autoplay`.
    void Frame();
    // Tops the bombs in flight up to `count` with thrown ones, fuses lit, spread over the arena.
    void KeepBombsInAir(int count);
    bool over() const;
    int liveBombs() const;

  private:
    test::LoadedLevel level_;
    app::Autopilot pilot_;
    double t_ = 0.0;
    int thrown_ = 0;
};
