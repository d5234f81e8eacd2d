/*
 * Makes a tone by stepping a phase through [0, 1) and shaping it into the chosen wave. Fill bends
 * the step by the vibrato once, then Run writes the block and glides a local copy of that step.
 * Phase, step and vibrato phase persist, so consecutive calls join without a click.
 */
#include "engine/audio/SynthOscillator.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kMaxStep = 0.5f;  // a step of half a cycle is the Nyquist frequency

float Wrap(float phase) {
    return phase >= 1.0f ? phase - 1.0f : phase;
}

// Band-limited step correction, so saw and square edges do not alias into whistles.
float PolyBlep(float phase, float step) {
    // Runs from -1 at the wrap up to 0 one step later, and the branch below from 0 up to 1 just
    // before the wrap. Subtracted from a saw, it draws both sides of the jump towards 0: with step
    // 0.01 and phase 0.005, t is 0.5, the correction -0.25 and the saw -0.74 instead of -0.99.
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

// glide_ is the root that spreads the whole change evenly: 400 to 100 Hz over 2 frames gives 0.5 a
// frame, so 400, 200, 100.
SynthOscillator::SynthOscillator(const Settings& settings)
    : wave_(settings.wave),
      step_(settings.frequency / static_cast<float>(settings.sampleRate)),
      glide_(std::pow(settings.frequencyEnd / settings.frequency,
                      1.0f / static_cast<float>(std::max(settings.frames, 1)))),
      vibratoDepth_(settings.vibratoDepth),
      vibratoPhaseStep_(settings.vibratoRate / static_cast<float>(settings.sampleRate)) {}

void SynthOscillator::Fill(float* out, int frames) {
    float step = step_;
    if (vibratoDepth_ > 0.0f) {
        step *= std::exp2(vibratoDepth_ / 12.0f * Sine(vibratoPhase_));
        vibratoPhase_ = std::fmod(vibratoPhase_ + vibratoPhaseStep_ * static_cast<float>(frames), 1.0f);
    }
    switch (wave_) {
        case Wave::Sine:
            Run<Wave::Sine>(out, frames, step);
            break;
        case Wave::Triangle:
            Run<Wave::Triangle>(out, frames, step);
            break;
        case Wave::Saw:
            Run<Wave::Saw>(out, frames, step);
            break;
        case Wave::Square:
            Run<Wave::Square>(out, frames, step);
            break;
    }
    // Moves the unbent step on by the glide alone, so that vibrato never builds up in the pitch.
    step_ *= std::pow(glide_, static_cast<float>(frames));
}

template <SynthOscillator::Wave wave>
void SynthOscillator::Run(float* out, int frames, float step) {
    // Locals, not members: the compiler must otherwise assume each store to `out` may change them.
    const float glide = glide_;
    float phase = phase_;
    for (int i = 0; i < frames; ++i) {
        // The cap also keeps phase + s below 1.5, so the single subtraction in Wrap is enough.
        const float s = std::min(step, kMaxStep);
        if constexpr (wave == Wave::Sine)
            out[i] = Sine(phase);
        else if constexpr (wave == Wave::Triangle)
            out[i] = 1.0f - 4.0f * std::abs(phase - 0.5f);
        else if constexpr (wave == Wave::Saw)
            out[i] = 2.0f * phase - 1.0f - PolyBlep(phase, s);
        else
            out[i] = (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, s) - PolyBlep(Wrap(phase + 0.5f), s);
        phase = Wrap(phase + s);
        step *= glide;
    }
    phase_ = phase;
}

}  // namespace engine
