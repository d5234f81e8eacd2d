#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The device's vibration motor behind one interface for every platform: a phone's vibrator service on
// Android (VibratorAndroid), a connected gamepad's rumble on the desktop (VibratorGamepad). The run installs
// its device's vibrator; with none installed, or with vibration switched off in the settings, every request
// goes to a silent one.
class Vibrator {
  public:
    // The haptics route's short pop, and the length of the plain handheld vibration.
    static constexpr std::int64_t kPopMilliseconds = 30;
    static constexpr std::int64_t kDefaultMilliseconds = 400;

    Vibrator() = default;
    Vibrator(const Vibrator&) = delete;
    Vibrator& operator=(const Vibrator&) = delete;
    virtual ~Vibrator() = default;

    // Vibrates for `milliseconds` (nothing for 0 or less).
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    // An on/off pattern in milliseconds, starting with a pause: {off, on, off, on, ...}; `repeat` is the index
    // to loop back to, -1 to play it once (the Android vibrator's convention).
    virtual void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) = 0;

    // Gets the motor ready ahead of the first request (the haptics route's start-up); nothing by default.
    virtual void Prepare() {}

    void Pop() { Vibrate(kPopMilliseconds); }
    void VibrateDefault() { Vibrate(kDefaultMilliseconds); }

    // The vibrator requests go to: the installed one while vibration is on, else a silent one.
    static Vibrator& Device();
    // Not owned; nullptr uninstalls. The installer keeps it alive while installed.
    static void Install(Vibrator* vibrator);
    // The player's vibration switch (on by default).
    static void SetEnabled(bool enabled);
    static bool enabled();
};

}  // namespace engine
