#pragma once

namespace engine {

// A tone generator for the synthesiser: sine, triangle and band-limited saw and square waves, with an
// exponential glide of the frequency over the tone and an optional vibrato. It makes samples a block at a
// time.
class SynthOscillator {
  public:
    enum class Wave { Sine, Triangle, Saw, Square };

    struct Settings {
        Wave wave = Wave::Sine;
        float frequency = 440.0f;     // at the start [Limit: > 0] [Units: Hz]
        float frequencyEnd = 440.0f;  // reached after `frames` [Limit: > 0] [Units: Hz]
        int frames = 1;               // length of the glide [Limit: >= 1] [Units: sample frames]
        float vibratoDepth = 0.0f;    // [Limit: >= 0] [Units: semitones]
        float vibratoRate = 5.0f;     // [Limit: >= 0] [Units: Hz]
        int sampleRate = 48000;       // [Limit: > 0] [Units: Hz]
    };

    explicit SynthOscillator(const Settings& settings);

    // Writes the next `frames` samples, in [-1, 1]. The vibrato moves once a call, so calls should be short
    // (a few milliseconds).
    void Fill(float* out, int frames);

    // sin(2π·phase) for a phase in [0, 1), by a polynomial accurate to a few millionths.
    static float Sine(float phase) {
        // Fold onto a quarter wave around 0, where an odd Taylor polynomial of degree 9 is accurate.
        float t = phase - 0.5f;
        if (t > 0.25f) t = 0.5f - t;
        if (t < -0.25f) t = -0.5f - t;
        const float x = kTwoPi * t;
        const float x2 = x * x;
        return -x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
    }

  private:
    static constexpr float kTwoPi = 6.2831853f;

    template <Wave wave>
    void Run(float* out, int frames, float step);

    Wave wave_;
    float step_;   // phase advance per frame without vibrato
    float glide_;  // ratio of the step from one frame to the next
    float vibratoDepth_;
    float vibratoPhaseStep_;  // vibrato cycles per frame
    float vibratoPhase_ = 0.0f;
    float phase_ = 0.0f;
};

}  // namespace engine
