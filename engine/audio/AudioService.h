#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

// The sound output of a whole run: one mixer that lives as long as the run, played by the sound card when one
// is attached. Without a device (headless runs, a card that failed to open) the game's own frames run the mix on,
// so clips end on time, the run stays deterministic and no sound driver is needed. Tests can record the mix
// the frames render instead.
class AudioService {
  public:
    AudioService() = default;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    Mixer& mixer() { return mixer_; }

    // The sound card of a windowed run, not owned: while it is open it pulls the mix and the frames leave it
    // alone. Detach it (nullptr) before it is destroyed. A device that failed to open leaves the frames the mix.
    void AttachDevice(const AudioDevice* device) { device_ = device; }
    bool deviceOpen() const { return device_ && device_->isOpen(); }

    // From now on the frames render the mix and keep it, one sample per output frame (the mix is mono).
    void StartRecording() { recording_ = true; }
    const std::vector<float>& recording() const { return recorded_; }

    // Runs the mix on by `realSeconds` of wall-clock time unless a device pulls it itself. Fractions of an
    // output frame carry over, so 1/60 s frames add up exactly.
    void Step(double realSeconds);

  private:
    Mixer mixer_;
    const AudioDevice* device_ = nullptr;
    bool recording_ = false;
    std::vector<float> recorded_;
    std::vector<float> stereo_;
    double owedFrames_ = 0.0;
};

}  // namespace engine
