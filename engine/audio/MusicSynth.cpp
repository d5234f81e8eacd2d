/*
 * Turns a song description into a looping audio clip. Render checks the song and works out its
 * length at once, then leaves a callback that builds a temporary synth, which walks the bars step
 * by step, places notes and drum hits on one looping track and scales the result to the song's
 * peak. Distinct notes and hits are drawn once and cached. Because of the final scaling,
 * amplitudes in a song count only relative to each other.
 */
#include "engine/audio/MusicSynth.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::string_view kPartSteps = "1358c-.";
constexpr std::string_view kDrumSteps = "xo.";
// The kick's tone fills all 0.3 s; a longer hit needs this raised with it.
constexpr float kDrumSeconds = 0.3f;  // room for the longest hit

// The number of steps the note starting at `step` lasts: itself and the holds after it.
int HeldSteps(const std::string& pattern, int step) {
    // For "c-" this gives 2, for a 'c' held through the whole bar 16. Counting stops at the bar's
    // end, so a '-' that opens a bar extends nothing and stays silent.
    int length = 1;
    while (step + length < MusicSynth::kStepsPerBar && pattern[static_cast<std::size_t>(step + length)] == '-')
        ++length;
    return length;
}

}  // namespace

float MusicSynth::NoteFrequency(int midiNote) {
    // Twelve semitones double the frequency: note 81 gives exp2(1) times 440, or 880 Hz.
    return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f);
}

// The song is checked at once and drawn the first time it is mixed.
std::unique_ptr<AudioClip> MusicSynth::Render(std::string name, const Song& song, std::uint64_t seed) {
    // Comes first because the length below divides by the tempo, and because the later drawing
    // indexes a full bar of each pattern directly.
    Validate(name, song);
    const int frames = SynthTrack::FrameCount(StepSeconds(song) * kStepsPerBar * static_cast<float>(song.bars.size()));
    // The callback owns a copy of the song, as it may run after the caller's is gone and the synth
    // inside keeps only a reference to it.
    return std::make_unique<AudioClip>(std::move(name), frames, [song, seed] {
        MusicSynth synth(song, seed);
        for (int part = 0; part < static_cast<int>(song.parts.size()); ++part) synth.AddPart(part);
        for (const DrumPart& drums : song.drums) synth.AddDrums(drums);
        synth.track_.Normalize(song.peak);
        return std::move(synth.track_).TakeSamples();
    });
}

float MusicSynth::StepSeconds(const Song& song) {
    // At 120 beats per minute a step is 60 / 480 = 0.125 s, so a bar of 16 steps lasts 2 s.
    return 60.0f / (song.tempo * kStepsPerBeat);
}

// stepSeconds_ is declared before track_ and so is set in time for the track's length, which must
// stay the same product Render uses for the frame count.
MusicSynth::MusicSynth(const Song& song, std::uint64_t seed)
    : song_(song),
      seed_(seed),
      stepSeconds_(StepSeconds(song)),
      track_(stepSeconds_ * kStepsPerBar * static_cast<float>(song.bars.size()), seed, true) {}

void MusicSynth::Validate(const std::string& name, const Song& song) {
    // Written as a negated test so that NaN is refused too.
    if (!(song.tempo > 0.0f))
        throw std::invalid_argument("music \"" + name + "\": tempo must be positive, got " +
                                    std::to_string(song.tempo));
    if (song.bars.empty()) throw std::invalid_argument("music \"" + name + "\": the song has no bars");
    for (std::size_t i = 0; i < song.parts.size(); ++i)
        CheckPattern(name, "part", i, song.parts[i].pattern, kPartSteps);
    for (std::size_t i = 0; i < song.drums.size(); ++i)
        CheckPattern(name, "drum part", i, song.drums[i].pattern, kDrumSteps);
}

void MusicSynth::CheckPattern(const std::string& name, std::string_view what, std::size_t index,
                              std::string_view pattern, std::string_view allowed) {
    const std::string where = "music \"" + name + "\": " + std::string(what) + " " + std::to_string(index) +
                              " pattern \"" + std::string(pattern) + "\"";
    if (pattern.size() != kStepsPerBar)
        throw std::invalid_argument(where + " has " + std::to_string(pattern.size()) + " steps, a bar has " +
                                    std::to_string(kStepsPerBar));
    const std::size_t bad = pattern.find_first_not_of(allowed);
    if (bad != std::string_view::npos)
        throw std::invalid_argument(where + ": unknown step '" + std::string(1, pattern[bad]) + "' (known: \"" +
                                    std::string(allowed) + "\")");
}

float MusicSynth::StepStart(int step) const {
    // Multiplying, rather than adding up steps, keeps rounding errors from piling up over the
    // piece.
    return stepSeconds_ * static_cast<float>(step);
}

void MusicSynth::AddPart(int index) {
    const std::string& pattern = song_.parts[static_cast<std::size_t>(index)].pattern;
    for (int bar = 0; bar < static_cast<int>(song_.bars.size()); ++bar) {
        const Chord& chord = song_.bars[static_cast<std::size_t>(bar)];
        for (int step = 0; step < kStepsPerBar; ++step) {
            const char symbol = pattern[static_cast<std::size_t>(step)];
            std::vector<int> notes;
            // The digits map to chord indexes: '1' to 0, '3' to (3 - 1) / 2 = 1 and '5' to 2.
            if (symbol == '1' || symbol == '3' || symbol == '5')
                notes = {chord[static_cast<std::size_t>((symbol - '1') / 2)]};
            else if (symbol == '8')
                notes = {chord[0] + 12};
            else if (symbol == 'c')
                notes.assign(chord.begin(), chord.end());
            // Rests and holds leave the notes empty, so a hold is heard only through the length of
            // the note before it.
            const int length = HeldSteps(pattern, step);
            for (const int note : notes)
                track_.AddTrack(Note(index, note, length), StepStart(bar * kStepsPerBar + step), 1.0f);
        }
    }
}

// The key holds the note before transposing, which is enough because the part, and so its
// transpose, is in the key as well. References into a std::map survive later insertions.
const SynthTrack& MusicSynth::Note(int part, int note, int steps) {
    const auto key = std::make_tuple(part, note, steps);
    if (const auto it = notes_.find(key); it != notes_.end()) return it->second;
    const Part& settings = song_.parts[static_cast<std::size_t>(part)];
    const float duration = stepSeconds_ * static_cast<float>(steps);
    SynthTrack& track = notes_.try_emplace(key, duration, seed_, false).first->second;
    track.AddTone({.shape = {.duration = duration,
                             .amplitude = settings.amplitude,
                             .envelope = settings.envelope,
                             .filter = settings.filter},
                   .frequency = NoteFrequency(note + settings.transpose),
                   .wave = settings.wave});
    return track;
}

void MusicSynth::AddDrums(const DrumPart& drums) {
    for (int bar = 0; bar < static_cast<int>(song_.bars.size()); ++bar) {
        for (int step = 0; step < kStepsPerBar; ++step) {
            const char symbol = drums.pattern[static_cast<std::size_t>(step)];
            if (symbol == '.') continue;
            // A soft hit reuses the full-strength drawing at half gain: amplitude 0.35 plays at
            // 0.175.
            track_.AddTrack(DrumHit(drums.drum), StepStart(bar * kStepsPerBar + step),
                            symbol == 'x' ? drums.amplitude : 0.5f * drums.amplitude);
        }
    }
}

const SynthTrack& MusicSynth::DrumHit(Drum drum) {
    if (const auto it = drumHits_.find(drum); it != drumHits_.end()) return it->second;
    // Each drum shifts the seed by its enum value, so kick, snare and hat start from different
    // seeds.
    SynthTrack& track =
        drumHits_.try_emplace(drum, kDrumSeconds, seed_ + static_cast<std::uint64_t>(drum), false).first->second;
    DrawDrumHit(track, drum);
    return track;
}

void MusicSynth::DrawDrumHit(SynthTrack& track, Drum drum) const {
    using Mode = SynthFilter::Mode;
    switch (drum) {
        case Drum::Kick:
            // The body glides from 140 down to 45 Hz; the 6 ms noise after it adds a click at the
            // onset.
            track.AddTone({.shape = {.duration = 0.3f,
                                     .amplitude = 1.0f,
                                     .envelope = {.attack = 0.001f, .decay = 0.1f, .release = 0.05f}},
                           .frequency = 140.0f,
                           .frequencyEnd = 45.0f});
            track.AddNoise({.duration = 0.006f,
                            .amplitude = 0.4f,
                            .envelope = {.attack = 0.0005f, .release = 0.003f},
                            .filter = SynthTrack::Filter{.mode = Mode::LowPass, .from = 4000.0f, .to = 4000.0f}});
            break;
        case Drum::Snare:
            track.AddNoise({.duration = 0.2f,
                            .amplitude = 0.7f,
                            .envelope = {.attack = 0.001f, .decay = 0.05f, .release = 0.05f},
                            .filter = SynthTrack::Filter{
                                .mode = Mode::BandPass, .from = 2500.0f, .to = 1500.0f, .resonance = 0.9f}});
            track.AddTone({.shape = {.duration = 0.1f,
                                     .amplitude = 0.4f,
                                     .envelope = {.attack = 0.001f, .decay = 0.04f, .release = 0.03f}},
                           .frequency = 210.0f,
                           .frequencyEnd = 170.0f,
                           .wave = SynthTrack::Wave::Triangle});
            break;
        case Drum::Hat:
            track.AddNoise({.duration = 0.06f,
                            .amplitude = 0.5f,
                            .envelope = {.attack = 0.0005f, .decay = 0.015f, .release = 0.02f},
                            .filter = SynthTrack::Filter{.mode = Mode::HighPass, .from = 8000.0f, .to = 8000.0f}});
            break;
    }
}

}  // namespace engine
