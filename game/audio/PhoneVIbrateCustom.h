#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Vibrator;
}

// Direct vibration with a duration or an Android on/off pattern. It drives the device's vibrator (on a phone
// the Android vibrator service, elsewhere a gamepad's rumble or nothing); nothing calls it during a match.
class PhoneVIbrateCustom {
  public:
    PhoneVIbrateCustom() = delete;

    static void Vibrate(std::int64_t milliseconds);
    // `repeat`: the pattern index to loop back to, -1 for once.
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);

  private:
    // The device's vibrator, looked up at each use so that the one installed at start-up (and the player's
    // vibration switch) is honoured.
    static engine::Vibrator& Vibrator();
};
