#pragma once

namespace engine {

// A two-pole state-variable filter (trapezoidal integration), stable for any cutoff below half the sample
// rate, so the synthesiser can sweep it freely.
class SynthFilter {
  public:
    enum class Mode { LowPass, BandPass, HighPass };

    // `resonance` is the filter's Q: 0.707 is flat, higher rings at the cutoff.
    SynthFilter(Mode mode, float resonance);

    // Cutoff in Hz, kept between 10 Hz and just under half of `sampleRate`.
    void SetCutoff(float hertz, int sampleRate);
    // Filters `count` samples in place.
    void Process(float* samples, int count);

  private:
    template <Mode mode>
    void Run(float* samples, int count);

    Mode mode_;
    float damping_;
    float a1_ = 0.0f;
    float a2_ = 0.0f;
    float a3_ = 0.0f;
    float state1_ = 0.0f;
    float state2_ = 0.0f;
};

}  // namespace engine
