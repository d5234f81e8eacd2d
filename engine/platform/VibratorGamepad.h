#pragma once

#include "engine/platform/Vibrator.h"

struct _SDL_GameController;

namespace engine {

// Desktop vibration: the rumble of the first connected game controller, through SDL; nothing when no
// controller is connected. A controller plugged in later is picked up at the next request (the window's
// event loop keeps SDL's device list current).
class VibratorGamepad final : public Vibrator {
  public:
    // Rumble strength of both motors, of 65535.
    static constexpr unsigned kStrength = 0xC000;

    VibratorGamepad();
    ~VibratorGamepad() override;

    // Opens the first connected controller now.
    void Prepare() override { Controller(); }
    void Vibrate(std::int64_t milliseconds) override;
    // A rumble cannot follow a pattern: it rumbles once for the pattern's whole "on" time (a repeating
    // pattern runs through once).
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override;

    // The "on" time of an Android pattern: the sum of its odd entries.
    static std::int64_t OnTime(const std::vector<std::int64_t>& pattern);

  private:
    // The open controller, opening the first connected one if needed; nullptr when there is none.
    _SDL_GameController* Controller();

    bool ready_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
