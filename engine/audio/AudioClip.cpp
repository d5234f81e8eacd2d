#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : samples_(std::move(samples)), sampleRate_(sampleRate) {
    if (sampleRate_ <= 0)
        throw std::invalid_argument("audio clip \"" + name + "\": sample rate must be positive, got " +
                                    std::to_string(sampleRate_));
    const auto bad =
        std::find_if(samples_.begin(), samples_.end(), [](float s) { return !std::isfinite(s); });
    if (bad != samples_.end())
        throw std::invalid_argument("audio clip \"" + name + "\": sample " +
                                    std::to_string(bad - samples_.begin()) + " is not a finite number");
    SetName(std::move(name));
}

}  // namespace engine
