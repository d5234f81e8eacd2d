#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthTrack.h"

namespace engine {

// Renders a short piece that loops without a seam: one chord per 4/4 bar, pitched parts that pick chord tones
// from step patterns, and drum parts.
class MusicSynth {
  public:
    static constexpr int kStepsPerBeat = 4;
    static constexpr int kStepsPerBar = 4 * kStepsPerBeat;

    using Chord = std::array<int, 3>;  // MIDI note numbers: root, third, fifth

    // A pitched line. Its pattern has one character per step of a bar and repeats every bar: '1', '3', '5'
    // play the chord's root, third or fifth, '8' the root an octave up, 'c' the whole chord; '-' holds the
    // note before it, '.' rests.
    struct Part {
        std::string pattern{};
        SynthTrack::Wave wave = SynthTrack::Wave::Sine;
        float amplitude = 0.1f;
        int transpose = 0;  // semitones
        SynthTrack::Envelope envelope{};
        std::optional<SynthTrack::Filter> filter{};
    };

    enum class Drum { Kick, Snare, Hat };

    // A drum line: 'x' is a full hit, 'o' a soft one, '.' nothing.
    struct DrumPart {
        Drum drum = Drum::Kick;
        std::string pattern{};
        float amplitude = 0.5f;
    };

    struct Song {
        float tempo = 120.0f;  // beats per minute
        std::vector<Chord> bars{};
        std::vector<Part> parts{};
        std::vector<DrumPart> drums{};
        float peak = 0.7f;  // loudest sample of the finished clip
    };

    // Throws std::invalid_argument naming the clip and the part when the song has no bars or a non-positive
    // tempo, or a pattern is not one bar long or holds a character its kind of part does not know.
    static std::unique_ptr<AudioClip> Render(std::string name, const Song& song, std::uint64_t seed);

    // Equal temperament with A4 (note 69) at 440 Hz.
    static float NoteFrequency(int midiNote);

  private:
    MusicSynth(const Song& song, std::uint64_t seed);

    static void Validate(const std::string& name, const Song& song);
    static float StepSeconds(const Song& song);
    static void CheckPattern(const std::string& name, std::string_view what, std::size_t index,
                             std::string_view pattern, std::string_view allowed);
    void AddPart(int index);
    void AddDrums(const DrumPart& drums);
    // A note of a part, rendered once and then reused wherever the part plays it again.
    const SynthTrack& Note(int part, int note, int steps);
    // One hit of a drum at full strength, rendered once.
    const SynthTrack& DrumHit(Drum drum);
    void DrawDrumHit(SynthTrack& track, Drum drum) const;
    // Seconds from the start of the piece to a step counted from its first bar.
    float StepStart(int step) const;

    const Song& song_;
    std::uint64_t seed_;
    float stepSeconds_;
    SynthTrack track_;
    std::map<std::tuple<int, int, int>, SynthTrack> notes_;  // by part, MIDI note and length in steps
    std::map<Drum, SynthTrack> drumHits_;
};

}  // namespace engine
