#pragma once

#include <array>

namespace engine {

// Loudness over a sound's life: an equal-power rise over `attack`, an exponential fall with time constant
// `decay`, and an equal-power fade over the last `release` seconds; 0 leaves a stage out. Applied a block at
// a time.
class SynthEnvelope {
  public:
    static constexpr int kMaxBlock = 64;

    struct Settings {
        float attack = 0.002f;  // [Limit: >= 0] [Units: s]
        float decay = 0.0f;     // time constant of the fall [Limit: >= 0] [Units: s]
        float release = 0.01f;  // [Limit: >= 0] [Units: s]
    };

    // For a sound `frames` long at peak `amplitude`.
    SynthEnvelope(const Settings& settings, int frames, float amplitude, int sampleRate);

    // Scales the sound's next `count` (at most kMaxBlock) samples.
    void Apply(float* block, int count);

  private:
    // The level at a frame in the rise or the final fade, moving the decay on by one frame.
    float EdgeLevel(int frame);

    int frames_;
    int attack_;
    int release_;
    float decayFactor_;                             // the fall over one frame
    std::array<float, kMaxBlock + 1> decayPowers_;  // the fall over i frames
    float gain_;                                    // amplitude times the fall so far
    int position_ = 0;
};

}  // namespace engine
