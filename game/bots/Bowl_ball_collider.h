#pragma once

#include "engine/core/Component.h"

// The bowling ball's trigger: it flattens the player and bots it touches, knocks down every wall it meets
// (unbreakable ones too) and squashes hats and gold bars flat; the boss and everything else it rolls past.
class Bowl_ball_collider : public engine::Component {
  public:
    void OnTriggerEnter(const engine::Collider& other) override;

    // The local height a squashed hat or gold bar is left with.
    static constexpr float kSquashedHeight = 0.1f;
};
