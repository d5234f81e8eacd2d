#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// A sound: mono float samples at a sample rate. A clip's samples are made once and never change afterwards,
// so the audio thread may read them while the game holds them. A deferred clip knows its length from the
// start and draws its samples the first time anything reads them (from whichever thread): a run that never
// mixes sound, like the headless simulator, never pays for drawing it.
class AudioClip : public Asset {
  public:
    static constexpr int kDefaultSampleRate = 48000;  // the rate clips are made at [Units: Hz]
    using Drawing = std::function<std::vector<float>()>;

    // Throws std::invalid_argument naming the clip when the sample rate is not positive or a sample is not
    // finite.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);
    // A clip of `frameCount` frames whose samples `draw` makes on first read. Throws std::invalid_argument
    // naming the clip for a bad rate or a frame count below 1; the first read throws std::logic_error naming it
    // when the drawing has another length or a sample that is not finite.
    AudioClip(std::string name, int frameCount, Drawing draw, int sampleRate = kDefaultSampleRate);

    const std::vector<float>& samples() const;
    int sampleRate() const { return sampleRate_; }
    int frameCount() const { return frameCount_; }
    // Length in seconds at pitch 1.
    float length() const { return static_cast<float>(frameCount_) / static_cast<float>(sampleRate_); }

  private:
    void CheckRate() const;
    // The first sample that is not finite, or -1.
    static long FirstBadSample(const std::vector<float>& samples);

    mutable std::once_flag drawn_;
    mutable std::vector<float> samples_;
    Drawing draw_;
    int frameCount_;
    int sampleRate_;
};

}  // namespace engine
