#pragma once

#include <glm/vec2.hpp>

namespace engine {

// This frame's player input, written by the window (touch, mouse, keyboard, gamepad) or by a script in
// headless runs, and read by the on-screen joystick and device components.
struct Input {
    glm::vec2 joystick{0.0f};  // both axes in -1..1
    bool joystickHeld = false;
    bool backPressed = false;
    // While a touch or mouse drag steers the joystick: where it went down and where it is now, in screen
    // pixels from the bottom-left (the floating stick is drawn there).
    bool dragging = false;
    glm::vec2 dragStart{0.0f};
    glm::vec2 dragPoint{0.0f};
};

}  // namespace engine
