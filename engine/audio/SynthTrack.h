#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthEnvelope.h"
#include "engine/audio/SynthFilter.h"
#include "engine/audio/SynthOscillator.h"
#include "engine/core/Random.h"

namespace engine {

// A mono buffer that the synthesiser lays tones and noise onto, then hands over as a clip. A looping track
// wraps whatever runs past its end round to its start, so the clip repeats without a seam.
class SynthTrack {
  public:
    using Wave = SynthOscillator::Wave;
    using Envelope = SynthEnvelope::Settings;

    // A filter whose cutoff glides exponentially from `from` to `to` Hz over the sound.
    struct Filter {
        SynthFilter::Mode mode = SynthFilter::Mode::LowPass;
        float from = 1000.0f;
        float to = 1000.0f;
        float resonance = 0.707f;
    };

    // Where, how long and how loud a sound is, in seconds and linear amplitude.
    struct Shape {
        float start = 0.0f;
        float duration = 0.1f;
        float amplitude = 0.5f;
        Envelope envelope{};
        std::optional<Filter> filter{};
    };

    struct Tone {
        Shape shape{};
        float frequency = 440.0f;
        float frequencyEnd = 0.0f;  // exponential glide target in Hz; 0 holds `frequency`
        Wave wave = Wave::Sine;
        float vibratoDepth = 0.0f;  // semitones
        float vibratoRate = 5.0f;   // Hz
    };

    // A silent track of `seconds` at the clips' sample rate; `seed` drives its noise and random choices.
    SynthTrack(float seconds, std::uint64_t seed, bool looping);

    void AddTone(const Tone& tone);
    // White noise through the shape's envelope and filter.
    void AddNoise(const Shape& noise);
    // Adds another track's samples, times `gain`, from `start` seconds on.
    void AddTrack(const SynthTrack& other, float start, float gain);
    // Scales the track so its loudest sample has magnitude `peak` (a silent track stays silent).
    void Normalize(float peak);

    // The track's own generator, for recipes that scatter sounds at random.
    Random& random() { return random_; }
    float duration() const;
    // Hands the samples over, using the track up: std::move(track).TakeSamples().
    std::vector<float> TakeSamples() &&;
    // The number of frames of a track of `seconds`.
    static int FrameCount(float seconds);

  private:
    // Sounds are made in blocks of this many frames; a sweeping filter moves its cutoff once a block.
    static constexpr int kBlockFrames = SynthEnvelope::kMaxBlock;

    // Lays a sound onto the track: `fill(block, frames)` writes the next frames of its raw signal, which then
    // goes through the shape's filter and envelope.
    template <typename Fill>
    void Render(const Shape& shape, Fill&& fill);
    // Adds `frames` samples times `gain` to the track from frame `first` on.
    void Add(const float* samples, int frames, int first, float gain);
    static int ToFrames(float seconds);

    std::vector<float> samples_;
    Random random_;
    bool looping_;
};

}  // namespace engine
