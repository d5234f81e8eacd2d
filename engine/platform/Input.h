#pragma once

#include <glm/vec2.hpp>

namespace engine {

// This frame's player input, written by the window (touch, mouse, keyboard, gamepad) or by a script in
// headless runs, and read by the on-screen joystick and device components.
struct Input {
    // Presses of this frame for menus: each is true only in the frame its key or button went down.
    struct MenuPresses {
        bool pause = false;                                          // Escape, a gamepad's start button
        bool up = false, down = false, left = false, right = false;  // arrows, WASD, a gamepad's d-pad
        bool confirm = false;                                        // Enter, Space, a gamepad's A button
        bool click = false;                                          // a left click or a touch went down...
        glm::vec2 clickPoint{0.0f};                                  // ...here, in screen pixels from the bottom-left
    };

    glm::vec2 joystick{0.0f};  // both axes in -1..1
    bool joystickHeld = false;
    bool backPressed = false;
    MenuPresses menu;
    bool focusLost = false;  // the window lost focus since the last frame
    // While a touch or mouse drag steers the joystick: where it went down and where it is now, in screen
    // pixels from the bottom-left (the floating stick is drawn there).
    bool dragging = false;
    glm::vec2 dragStart{0.0f};
    glm::vec2 dragPoint{0.0f};
};

}  // namespace engine
