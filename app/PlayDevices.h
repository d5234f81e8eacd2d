#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/platform/VibratorGamepad.h"

namespace engine {
class AudioService;
}

namespace app {

// The devices of a windowed run, open while it lasts: the sound card pulling the run's mix, and a connected
// gamepad's rumble as the vibrator. Headless runs open none, so they need no device and stay deterministic.
class PlayDevices {
  public:
    explicit PlayDevices(engine::AudioService& audio);
    PlayDevices(const PlayDevices&) = delete;
    PlayDevices& operator=(const PlayDevices&) = delete;
    ~PlayDevices();

  private:
    engine::AudioService& audio_;
    engine::AudioDevice sound_;
    engine::VibratorGamepad vibrator_;
};

}  // namespace app
