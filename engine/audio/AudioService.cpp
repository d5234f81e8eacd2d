/*
 * Converts elapsed real time into whole output frames for the mixer while no device is open, and
 * carries the remaining fraction to the next call.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioService::Step(double realSeconds) {
    if (deviceOpen() || realSeconds <= 0.0) return;
    owedFrames_ += realSeconds * mixer_.sampleRate();
    // The small margin lets a sum such as 799.9999999 count as 800 frames. The remainder can then
    // fall just below zero, hence the clamp.
    const double whole = std::floor(owedFrames_ + 1e-6);
    owedFrames_ = std::max(owedFrames_ - whole, 0.0);
    const int frames = static_cast<int>(whole);
    if (!recording_) {
        mixer_.Advance(frames);
        return;
    }
    stereo_.resize(2 * static_cast<std::size_t>(frames));
    mixer_.Render(stereo_.data(), frames);
    // Keeps the first channel of each stereo pair.
    for (int i = 0; i < frames; ++i) recorded_.push_back(stereo_[2 * static_cast<std::size_t>(i)]);
}

}  // namespace engine
