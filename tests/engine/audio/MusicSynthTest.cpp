/*
 * Renders tiny songs and measures the resulting samples to check pitch, timing, loudness and
 * looping. Most tests vary a one-bar song with a single part, so a known chord and tempo give
 * frequencies and sample positions that can be worked out by hand. Small analysis helpers then
 * count cycles, find peaks or measure one frequency. The error tests spoil a valid song in one
 * place and look for the clip's name and the fault in the exception text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/MusicSynth.h"
#include "tests/support/TestName.h"

namespace {

using engine::MusicSynth;
using Song = MusicSynth::Song;

// Converts between seconds and sample indices throughout, so it must match the rate the synth
// renders at.
constexpr int kRate = 48000;

// One bar of A minor (A3 C4 E4) at 120 beats a minute: two seconds.
Song OneBar(const std::string& pattern) {
    // A pattern has 16 steps to the bar, so a step is 2 s / 16 = 0.125 s. A digit starts a note,
    // '-' holds it and '.' is a rest.
    return {.tempo = 120.0f,
            .bars = {{57, 60, 64}},
            .parts = {{.pattern = pattern, .amplitude = 0.5f, .envelope = {.attack = 0.01f, .release = 0.01f}}}};
}

// Counts upward zero crossings in [from, to), one for each cycle of a simple tone. A start from
// exactly 0 is not counted, because the sample before must be negative.
int Cycles(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++count;
    return count;
}

float Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

// The amplitude of the sine at `hertz` in the samples (a single-bin Fourier transform over the whole clip).
float Strength(const std::vector<float>& s, float hertz) {
    // Correlating with both cosine and sine makes the result independent of the tone's phase. A
    // sine of amplitude A gives a sum of about A × n / 2, hence the factor 2 / n at the end.
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double angle = 2.0 * std::numbers::pi * hertz * static_cast<double>(i) / kRate;
        re += s[i] * std::cos(angle);
        im += s[i] * std::sin(angle);
    }
    return static_cast<float>(2.0 * std::hypot(re, im) / static_cast<double>(s.size()));
}

TEST(MusicSynthTest, APieceLastsItsBarsAtItsTempo) {
    Song song = OneBar("1---------------");
    song.bars.push_back({60, 64, 67});
    song.bars.push_back({53, 57, 60});
    song.tempo = 90.0f;
    // 3 bars of 4 beats at 90 beats a minute last 8 s, or 384000 frames. Multiplying by 60 before
    // dividing by 90 keeps the integer arithmetic exact.
    EXPECT_EQ(MusicSynth::Render("piece", song, 1)->frameCount(), 3 * 4 * kRate * 60 / 90);
}

struct ToneCase {
    char symbol;
    float hertz;
};
void PrintTo(const ToneCase& c, std::ostream* os) {
    *os << "symbol '" << c.symbol << "'";
}

class MusicSynthToneTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(MusicSynthToneTest, PatternSymbolsPickTonesOfTheBarsChord) {
    const std::string pattern = std::string(1, GetParam().symbol) + std::string(15, '-');
    const std::vector<float> s = MusicSynth::Render("tone", OneBar(pattern), 1)->samples();
    // The note lasts the whole two-second bar.
    EXPECT_NEAR(Cycles(s, 0, s.size()) / 2.0f, GetParam().hertz, 1.0f);
}

// The digits 1, 3 and 5 pick the first, second and third note of the bar's chord; 8 is the first
// an octave up, 2 × 220 = 440 Hz.
INSTANTIATE_TEST_SUITE_P(Symbols, MusicSynthToneTest,
                         ::testing::Values(ToneCase{'1', 220.0f}, ToneCase{'3', 261.63f}, ToneCase{'5', 329.63f},
                                           ToneCase{'8', 440.0f}),
                         [](const auto& i) { return std::string("symbol_") + i.param.symbol; });

TEST(MusicSynthTest, NotesStartOnTheirStepsAndLastTheirHolds) {
    // Steps are an eighth of a second: a note on step 4 held for four steps sounds from 0.5 s to 1 s.
    const std::vector<float> s = MusicSynth::Render("steps", OneBar("....1---........"), 1)->samples();
    EXPECT_EQ(Peak(s, 0, kRate / 2), 0.0f);
    // Measured from 0.6 s to 0.9 s, well clear of the attack and release. The exact zero from 1 s
    // on means the release fits inside the held steps.
    EXPECT_GT(Peak(s, kRate * 6 / 10, kRate * 9 / 10), 0.5f);
    EXPECT_EQ(Peak(s, kRate, s.size()), 0.0f);
}

TEST(MusicSynthTest, AChordStepPlaysAllThreeNotes) {
    const std::vector<float> s = MusicSynth::Render("chord", OneBar("c---------------"), 1)->samples();
    for (const float note : {220.0f, 261.63f, 329.63f}) EXPECT_GT(Strength(s, note), 0.15f) << note << " Hz";
    EXPECT_LT(Strength(s, 293.66f), 0.02f);  // D4 is not in the chord
    EXPECT_EQ(Peak(s, 0, s.size()), 0.7f);   // normalised to the song's peak
}

TEST(MusicSynthTest, ADrumTailAtTheEndWrapsToTheStartSoTheLoopIsSeamless) {
    Song song = OneBar("................");
    // Step 15 begins at 15 × 0.125 = 1.875 s, so whatever rings past 2 s must be added at the
    // front. The silent stretch checked from 0.5 s to 1 s shows that the opening sound is only a
    // tail.
    song.drums = {{.drum = MusicSynth::Drum::Kick, .pattern = "...............x", .amplitude = 1.0f}};
    const std::vector<float> s = MusicSynth::Render("kick", song, 1)->samples();
    // The kick starts an eighth of a second before the end and rings on for longer than that.
    EXPECT_GT(Peak(s, 0, kRate / 20), 0.05f);
    EXPECT_EQ(Peak(s, kRate / 2, kRate), 0.0f);
}

struct BadSongCase {
    const char* what;
    // Changes one thing in an otherwise valid song, so the expected message can only come from
    // that fault.
    std::function<void(Song&)> spoil;
    const char* message;
};
void PrintTo(const BadSongCase& c, std::ostream* os) {
    *os << c.what;
}

class MusicSynthBadSongTest : public ::testing::TestWithParam<BadSongCase> {};

TEST_P(MusicSynthBadSongTest, ABadSongIsAnErrorNamingTheClipAndThePart) {
    Song song = OneBar("1---------------");
    song.drums = {{.drum = MusicSynth::Drum::Hat, .pattern = "x.x.x.x.x.x.x.x."}};
    GetParam().spoil(song);
    try {
        MusicSynth::Render("music_test", song, 1);
        FAIL() << GetParam().what << ": no error";
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("music \"music_test\""), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    }
}

// The unknown-symbol and bad-drum patterns keep the full 16 steps; a wrong length would be a
// second fault and could be reported instead.
INSTANTIATE_TEST_SUITE_P(
    Songs, MusicSynthBadSongTest,
    ::testing::Values(BadSongCase{"short pattern", [](Song& s) { s.parts[0].pattern = "1---"; },
                                  "part 0 pattern \"1---\" has 4 steps"},
                      BadSongCase{"unknown symbol", [](Song& s) { s.parts[0].pattern = "1---x-----------"; },
                                  "unknown step 'x'"},
                      BadSongCase{"bad drum", [](Song& s) { s.drums[0].pattern = "x.x.x.x.x.x.x.x1"; }, "drum part 0"},
                      BadSongCase{"no bars", [](Song& s) { s.bars.clear(); }, "no bars"},
                      BadSongCase{"no tempo", [](Song& s) { s.tempo = 0.0f; }, "tempo must be positive"}),
    test::ByWhat());

}  // namespace
