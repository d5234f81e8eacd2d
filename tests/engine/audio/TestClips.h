#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace test {

// `frames` samples all equal to `value`: easy to read back in a mix.
inline std::unique_ptr<engine::AudioClip> ConstantClip(int frames, float value, const std::string& name = "constant") {
    return std::make_unique<engine::AudioClip>(name, std::vector<float>(static_cast<std::size_t>(frames), value));
}

// Sample i is i / frames: linear interpolation between its samples is exact, so resampling is easy to check.
inline std::unique_ptr<engine::AudioClip> RampClip(int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[static_cast<std::size_t>(i)] = static_cast<float>(i) / frames;
    return std::make_unique<engine::AudioClip>("ramp", std::move(samples));
}

}  // namespace test
