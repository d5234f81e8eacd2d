#include "engine/audio/SynthEnvelope.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SynthOscillator.h"

namespace engine {
namespace {

int ToFrames(float seconds, int sampleRate) {
    return static_cast<int>(std::lround(seconds * static_cast<float>(sampleRate)));
}

// sin(π/2 · at/of): rises from 0 to 1; its square and its mirror's square add up to 1, so a rise laid over a
// fade keeps the power of uncorrelated sounds steady.
float QuarterSine(int at, int of) {
    return SynthOscillator::Sine(0.25f * static_cast<float>(at) / static_cast<float>(of));
}

}  // namespace

SynthEnvelope::SynthEnvelope(const Settings& settings, int frames, float amplitude, int sampleRate)
    : frames_(frames),
      attack_(std::max(ToFrames(settings.attack, sampleRate), 0)),
      release_(std::clamp(ToFrames(settings.release, sampleRate), 0, std::max(frames, 0))),
      decayFactor_(settings.decay > 0.0f ? std::exp(-1.0f / (settings.decay * static_cast<float>(sampleRate))) : 1.0f),
      gain_(amplitude) {
    decayPowers_[0] = 1.0f;
    for (int i = 1; i <= kMaxBlock; ++i) decayPowers_[i] = decayPowers_[i - 1] * decayFactor_;
}

float SynthEnvelope::EdgeLevel(int frame) {
    float level = gain_;
    if (frame < attack_)
        level *= QuarterSine(frame, attack_);
    else
        gain_ *= decayFactor_;
    const int left = frames_ - frame;
    if (left <= release_) level *= QuarterSine(left - 1, release_);
    return level;
}

void SynthEnvelope::Apply(float* block, int count) {
    if (position_ >= attack_ && position_ + count <= frames_ - release_) {
        // Between the rise and the fade only the decay acts: no dependency from one frame to the next.
        for (int i = 0; i < count; ++i) block[i] *= gain_ * decayPowers_[i];
        gain_ *= decayPowers_[count];
    } else {
        for (int i = 0; i < count; ++i) block[i] *= EdgeLevel(position_ + i);
    }
    position_ += count;
}

}  // namespace engine
