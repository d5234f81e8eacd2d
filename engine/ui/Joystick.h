#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

// The on-screen joystick: two axes in -1..1 from this frame's input (touch drag, keys or gamepad), read only
// while the control is shown. Hiding it releases the stick: the axes read 0 while hidden, and after it is
// shown again they stay 0 until the input has come back to rest once (a new touch).
class Joystick : public Component {
  public:
    float Horizontal() const { return Axes().x; }
    float Vertical() const { return Axes().y; }
    // Both axes: x horizontal, y vertical.
    glm::vec2 Axes() const;

  protected:
    void OnDisabled() override { released_ = true; }
    void OnFrame() override;

  private:
    bool released_ = false;
};

}  // namespace engine
