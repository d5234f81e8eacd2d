/*
 * Splits each input sample into low, band and high parts in one pass and writes back the part the
 * mode selects. SetCutoff works out the coefficients that Process relies on, so it has to run
 * first: with the initial zeros a low-pass filter gives only silence. The two state values carry
 * over between calls, so a sound can be filtered block by block while its cutoff moves.
 */
#include "engine/audio/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

SynthFilter::SynthFilter(Mode mode, float resonance) : mode_(mode), damping_(1.0f / std::max(resonance, 0.1f)) {}

void SynthFilter::SetCutoff(float hertz, int sampleRate) {
    const float nyquist = 0.5f * static_cast<float>(sampleRate);
    // The tangent below grows without bound towards half the sample rate, so the cap keeps g
    // finite: at 48000 Hz it is 23520 Hz.
    const float cutoff = std::clamp(hertz, 10.0f, 0.98f * nyquist);
    const float g = std::tan(std::numbers::pi_v<float> * cutoff / static_cast<float>(sampleRate));
    a1_ = 1.0f / (1.0f + g * (g + damping_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

void SynthFilter::Process(float* samples, int count) {
    switch (mode_) {
        case Mode::LowPass:
            return Run<Mode::LowPass>(samples, count);
        case Mode::BandPass:
            return Run<Mode::BandPass>(samples, count);
        case Mode::HighPass:
            return Run<Mode::HighPass>(samples, count);
    }
}

template <SynthFilter::Mode mode>
void SynthFilter::Run(float* samples, int count) {
    // Locals, not members: the compiler must otherwise assume each store to `samples` may change them.
    const float a1 = a1_;
    const float a2 = a2_;
    const float a3 = a3_;
    const float damping = damping_;
    float s1 = state1_;
    float s2 = state2_;
    for (int i = 0; i < count; ++i) {
        const float input = samples[i];
        const float v3 = input - s2;
        // band and low both need the old s1 and s2, so the states move on only after both are
        // known.
        const float band = a1 * s1 + a2 * v3;
        const float low = s2 + a2 * s1 + a3 * v3;
        s1 = 2.0f * band - s1;
        s2 = 2.0f * low - s2;
        if constexpr (mode == Mode::LowPass)
            samples[i] = low;
        else if constexpr (mode == Mode::BandPass)
            samples[i] = damping * band;  // unity gain at the cutoff
        else
            samples[i] = input - damping * band - low;
    }
    state1_ = s1;
    state2_ = s2;
}

}  // namespace engine
