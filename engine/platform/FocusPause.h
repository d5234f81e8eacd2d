#pragma once

#include "engine/core/Time.h"

namespace engine {

// Pauses the game while its window is out of focus: the time scale reads 0 until focus returns, then goes back
// to the scale the game wants. A scale the game writes while unfocused (a new level setting its own) is kept
// for the return instead of running the game in the background, so the player comes back to what the game
// asked for last. Leaving while unfocused (quitting) also gives the scale back.
class FocusPause {
  public:
    explicit FocusPause(Time& time) : time_(&time) {}
    ~FocusPause();
    FocusPause(const FocusPause&) = delete;
    FocusPause& operator=(const FocusPause&) = delete;

    // The window's focus after the latest focus event; repeating the current state changes nothing.
    void SetFocused(bool focused);
    // Once a frame before the game runs: undoes a scale the game wrote while unfocused, keeping it for the return.
    void Hold();
    bool paused() const { return paused_; }

  private:
    Time* time_;
    float resumeScale_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
