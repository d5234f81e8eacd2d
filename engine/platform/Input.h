#pragma once

#include <glm/vec2.hpp>

namespace engine {

// This frame's player input, written by the window (touch, mouse, keyboard, gamepad) or by a script in
// headless runs, and read by the on-screen joystick and device components.
struct Input {
    glm::vec2 joystick{0.0f};  // both axes in -1..1
    bool joystickHeld = false;
    bool backPressed = false;
};

}  // namespace engine
