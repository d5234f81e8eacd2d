#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// A sound: mono float samples at a sample rate. Clips are made once (the synthesised library is built at
// start-up) and never change afterwards, so the audio thread may read them while the game holds them.
class AudioClip : public Asset {
public:
    static constexpr int kDefaultSampleRate = 48000;

    // Throws std::invalid_argument naming the clip when the sample rate is not positive or a sample is not
    // finite.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    int frameCount() const { return static_cast<int>(samples_.size()); }
    // Length in seconds at pitch 1.
    float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

private:
    std::vector<float> samples_;
    int sampleRate_;
};

}  // namespace engine
