#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>

#include "engine/platform/Input.h"

namespace engine {

// Turns window events into the game's input: a touch or left-button drag steers a floating joystick (full
// tilt at kDragRadius pixels from where it went down), WASD and the arrow keys push the axes to their edges,
// and a gamepad's left stick (past a dead zone) steers as well. The drag wins over the stick, the stick over
// the keys. The Android back key and a gamepad's back button ask to go back; Escape and a gamepad's start
// button ask to pause. Key and button presses, clicks and touches are also reported once each for menus.
class InputDevices {
  public:
    static constexpr float kDragRadius = 90.0f;
    static constexpr float kStickDeadZone = 0.2f;

    // `screenHeight` turns SDL's top-left pixel rows into the game's bottom-left ones.
    void Handle(const SDL_Event& event, int screenWidth, int screenHeight);
    // Writes this frame's joystick, drag, back-key and menu state; clears the one-shot presses.
    void Fill(Input& input);

  private:
    void Key(SDL_Keycode key, bool down);
    void MenuKey(SDL_Keycode key);
    void PadButton(Uint8 button);
    void Click(glm::vec2 point);
    void DragAt(glm::vec2 point);
    glm::vec2 KeyAxes() const;

    bool left_ = false, right_ = false, up_ = false, down_ = false;
    bool dragging_ = false;
    glm::vec2 dragStart_{0.0f};
    glm::vec2 dragPoint_{0.0f};
    SDL_FingerID finger_ = 0;
    bool fingerDrag_ = false;
    glm::vec2 stick_{0.0f};
    bool back_ = false;
    Input::MenuPresses menu_;
};

}  // namespace engine
