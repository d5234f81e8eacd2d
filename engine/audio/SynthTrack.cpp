/*
 * Builds a sound by summing layers into one sample buffer. AddTone and AddNoise each supply a raw
 * signal to Render, which filters it, applies the envelope and passes it to Add in blocks;
 * AddTrack mixes a finished track through the same Add. Sums are not limited on the way, so
 * Normalize belongs after the last layer and before TakeSamples, which empties the track.
 */
#include "engine/audio/SynthTrack.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kDefaultSampleRate);

}  // namespace

SynthTrack::SynthTrack(float seconds, std::uint64_t seed, bool looping)
    : samples_(static_cast<std::size_t>(FrameCount(seconds))), random_(seed), looping_(looping) {}

int SynthTrack::FrameCount(float seconds) {
    // At least one frame, so the modulo in Add never divides by zero on a looping track.
    return std::max(ToFrames(seconds), 1);
}

int SynthTrack::ToFrames(float seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

float SynthTrack::duration() const {
    return static_cast<float>(samples_.size()) / kRate;
}

void SynthTrack::Add(const float* samples, int frames, int first, float gain) {
    const int size = static_cast<int>(samples_.size());
    while (frames > 0) {
        if (first >= size) {
            // Without looping, whatever runs past the end is dropped. With it, 30 frames laid at
            // 90 in a track of 100 put 10 at the end and 20 at the start, and a sound longer than
            // the track goes round more than once.
            if (!looping_) return;
            first %= size;
        }
        const int run = std::min(frames, size - first);
        float* out = samples_.data() + first;
        for (int i = 0; i < run; ++i) out[i] += gain * samples[i];
        samples += run;
        frames -= run;
        first += run;
    }
}

template <typename Fill>
void SynthTrack::Render(const Shape& shape, Fill&& fill) {
    const int first = ToFrames(shape.start);
    const int count = ToFrames(shape.duration);
    SynthEnvelope envelope(shape.envelope, count, shape.amplitude, AudioClip::kDefaultSampleRate);
    std::optional<SynthFilter> filter;
    float cutoff = 0.0f;
    float cutoffStep = 1.0f;  // the cutoff's ratio from one block to the next
    if (shape.filter) {
        filter.emplace(shape.filter->mode, shape.filter->resonance);
        cutoff = shape.filter->from;
        // A part block counts as a fraction, and a sound shorter than one block as a whole one.
        // For 128 frames going from 400 to 100 Hz there are 2 blocks and the ratio is 0.5, so the
        // blocks use 400 and 200 Hz and 100 would be reached just at the end.
        const float blocks = std::max(static_cast<float>(count) / kBlockFrames, 1.0f);
        cutoffStep = std::pow(shape.filter->to / shape.filter->from, 1.0f / blocks);
    }
    float block[kBlockFrames];
    for (int done = 0; done < count; done += kBlockFrames) {
        const int frames = std::min(kBlockFrames, count - done);
        fill(block, frames);
        if (filter) {
            // The first block has to set the cutoff, as a new filter has no usable coefficients;
            // after that a steady filter skips the costly tangent.
            if (done == 0 || cutoffStep != 1.0f) filter->SetCutoff(cutoff, AudioClip::kDefaultSampleRate);
            cutoff *= cutoffStep;
            filter->Process(block, frames);
        }
        // The envelope comes after the filter so that it shapes the filter's ringing too, and the
        // release can fade that out.
        envelope.Apply(block, frames);
        Add(block, frames, first + done, 1.0f);
    }
}

void SynthTrack::AddTone(const Tone& tone) {
    SynthOscillator oscillator({.wave = tone.wave,
                                .frequency = tone.frequency,
                                .frequencyEnd = tone.frequencyEnd > 0.0f ? tone.frequencyEnd : tone.frequency,
                                .frames = ToFrames(tone.shape.duration),
                                .vibratoDepth = tone.vibratoDepth,
                                .vibratoRate = tone.vibratoRate,
                                .sampleRate = AudioClip::kDefaultSampleRate});
    Render(tone.shape, [&oscillator](float* block, int frames) { oscillator.Fill(block, frames); });
}

// Takes one draw per frame from the generator that random() also hands out, so adding, lengthening
// or reordering noise changes every later random choice in the track.
void SynthTrack::AddNoise(const Shape& noise) {
    Render(noise, [this](float* block, int frames) {
        // A raw 32-bit draw read as a signed fraction: uniform in [-1, 1).
        for (int i = 0; i < frames; ++i)
            block[i] = static_cast<float>(static_cast<std::int32_t>(random_.Next())) * 0x1p-31f;
    });
}

void SynthTrack::AddTrack(const SynthTrack& other, float start, float gain) {
    Add(other.samples_.data(), static_cast<int>(other.samples_.size()), ToFrames(start), gain);
}

void SynthTrack::Normalize(float peak) {
    float loudest = 0.0f;
    for (const float s : samples_) loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale from, and dividing by it would fill the track with NaN.
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    for (float& s : samples_) s *= scale;
}

std::vector<float> SynthTrack::TakeSamples() && {
    return std::move(samples_);
}

}  // namespace engine
