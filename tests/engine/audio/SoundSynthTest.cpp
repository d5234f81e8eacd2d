/*
 * Checks the synthesised clip library as a whole: which clips exist, how loud they are, whether
 * synthesis repeats exactly and whether loops join smoothly. The library is built once and shared
 * read-only by the tests; only the repeatability test builds a second one to compare. Sample
 * hashes stand in for comparing whole clips, and RMS levels serve as the measure of loudness and
 * of typical sample-to-sample movement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/SoundSynth.h"

namespace {

using engine::AudioClip;
using engine::ClipLibrary;
using engine::SoundSynth;

// FNV-1a over the bytes of the samples.
std::uint64_t Hash(const AudioClip& clip) {
    // Works on the raw bytes, so two clips match only if their samples agree bit for bit; even 0.0
    // and -0.0 differ. The result is only comparable between machines of the same byte order.
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const float sample : clip.samples()) {
        unsigned char bytes[sizeof(float)];
        std::memcpy(bytes, &sample, sizeof(float));
        for (const unsigned char b : bytes) hash = (hash ^ b) * 0x100000001B3ULL;
    }
    return hash;
}

// Sums in double so that long clips do not lose small squares to rounding. The samples must not be
// empty, or the division is 0 / 0.
float Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (const float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

class SoundSynthTest : public ::testing::Test {
  protected:
    // Built once for the suite, because synthesising the library again for each test would be
    // repeated work. Tests see it only as const and so cannot affect one another.
    static void SetUpTestSuite() { library_ = new ClipLibrary(SoundSynth::BuildLibrary()); }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }
    static const ClipLibrary& library() { return *library_; }

  private:
    static const ClipLibrary* library_;
};

const ClipLibrary* SoundSynthTest::library_ = nullptr;

TEST_F(SoundSynthTest, EveryClipTheGameNamesExists) {
    const std::vector<std::string> names = {
        "explosion",   "explosion_2", "explosion_3", "fuse",       "tick",    "footstep",   "footstep_2",
        "footstep_3",  "footstep_4",  "pickup",      "heal",       "splash",  "applause",   "horn",
        "rescue",      "throw",       "hit",         "fuse_start", "land",    "rune_speed", "rune_redbomb",
        "rune_arcane", "charge",      "gold",        "refuse",     "ticking", "music_menu", "music_level"};
    for (const std::string& name : names) EXPECT_NE(library().Find(name), nullptr) << name;
    // With each listed name found, an equal size means there is no clip beyond the list. A new
    // clip therefore has to be added to the list too.
    EXPECT_EQ(library().size(), names.size());
    EXPECT_EQ(library().Variants("explosion").size(), 3u);
    EXPECT_EQ(library().Variants("footstep").size(), 4u);
}

TEST_F(SoundSynthTest, EveryClipIsAudibleAndWithinFullScale) {
    for (const std::string& name : library().names()) {
        const AudioClip& clip = library().Get(name);
        EXPECT_EQ(clip.sampleRate(), 48000) << name;
        EXPECT_GT(clip.length(), 0.04f) << name;
        EXPECT_GT(Rms(clip.samples()), 0.02f) << name;
        const auto [low, high] = std::minmax_element(clip.samples().begin(), clip.samples().end());
        EXPECT_GE(*low, -1.0f) << name;
        EXPECT_LE(*high, 1.0f) << name;
    }
}

TEST_F(SoundSynthTest, SynthesisGivesTheSameSamplesEveryTime) {
    const ClipLibrary again = SoundSynth::BuildLibrary();
    for (const std::string& name : library().names())
        EXPECT_EQ(Hash(again.Get(name)), Hash(library().Get(name))) << name;
}

TEST_F(SoundSynthTest, VariantsSoundDifferent) {
    for (const char* base : {"explosion", "footstep"}) {
        const std::vector<const AudioClip*> variants = library().Variants(base);
        // Variants are compared with the base only, not with one another.
        for (std::size_t i = 1; i < variants.size(); ++i)
            EXPECT_NE(Hash(*variants[i]), Hash(*variants[0])) << variants[i]->name();
    }
}

TEST_F(SoundSynthTest, MusicLoopsLastWholeBarsOfTheirTempo) {
    // 4 bars of 4 beats at 120 beats a minute last 8 s, or 384000 frames; at 100 they last 9.6 s,
    // or 460800 frames.
    EXPECT_EQ(library().Get("music_level").frameCount(), 4 * 4 * 48000 * 60 / 120);
    EXPECT_EQ(library().Get("music_menu").frameCount(), 4 * 4 * 48000 * 60 / 100);
}

// Played round and round, a loop must not jump where its end meets its start: the step there is no bigger
// than the steps the clip takes anyway.
TEST_F(SoundSynthTest, LoopsJoinWithoutAClick) {
    for (const char* name : {"fuse", "ticking", "music_menu", "music_level"}) {
        const std::vector<float>& s = library().Get(name).samples();
        // n samples have n - 1 steps between them; the step from the last sample back to the first
        // is kept out and judged against the RMS of the others.
        std::vector<float> steps(s.size() - 1);
        for (std::size_t i = 0; i + 1 < s.size(); ++i) steps[i] = s[i + 1] - s[i];
        EXPECT_LE(std::abs(s.front() - s.back()), 4.0f * Rms(steps)) << name;
    }
}

// The fuse hisses on while a bomb burns: played round and round its level must not dip where it starts over.
TEST_F(SoundSynthTest, TheFuseHissHoldsItsLevelRoundTheLoop) {
    const std::vector<float>& s = library().Get("fuse").samples();
    // 960 samples, or 20 ms at 48000. Windows start every 480 samples and so overlap by half,
    // which keeps a short dip from hiding between two of them.
    const std::size_t window = 48000 / 50;
    std::vector<float> levels;
    for (std::size_t start = 0; start < s.size(); start += window / 2) {
        std::vector<float> slice;
        for (std::size_t i = 0; i < window; ++i) slice.push_back(s[(start + i) % s.size()]);  // wraps round
        levels.push_back(Rms(slice));
    }
    // After sorting, the front is the quietest window and the middle one the median. Requiring 70
    // % of the median catches a fade at the seam without depending on the absolute level.
    std::sort(levels.begin(), levels.end());
    EXPECT_GT(levels.front(), 0.7f * levels[levels.size() / 2]);
}

}  // namespace
