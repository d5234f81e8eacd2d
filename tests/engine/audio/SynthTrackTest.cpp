/*
 * Renders short tones and noise into SynthTrack buffers and checks where the sound lies and how
 * loud it is. Each test fills a track, gives it up through Samples to get at the raw floats, then
 * reads Peak over chosen frame ranges. Times are in seconds and are turned into frames with kRate,
 * so the checks hold only while tracks render at that rate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/SynthTrack.h"
#include "tests/support/TestName.h"

namespace {

using engine::SynthTrack;

constexpr int kRate = 48000;

// Largest absolute sample in the half-open range from `from` up to `to`; an empty range gives 0.
float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// TakeSamples is called on an rvalue, so the caller has to move its track in and must not read it
// afterwards.
std::vector<float> Samples(SynthTrack&& track) {
    return std::move(track).TakeSamples();
}

TEST(SynthTrackTest, AToneSitsWhereItsShapeSaysWithoutClicksAtItsEdges) {
    SynthTrack track(1.0f, 1, false);
    track.AddTone({.shape = {.start = 0.25f,
                             .duration = 0.5f,
                             .amplitude = 0.8f,
                             .envelope = {.attack = 0.01f, .release = 0.01f}},
                   .frequency = 1000.0f});
    const std::vector<float> s = Samples(std::move(track));
    ASSERT_EQ(s.size(), static_cast<std::size_t>(kRate));
    // The tone covers 0.25 s to 0.75 s, frames 12000 to 35999; outside them the buffer must be
    // exactly zero, not just quiet.
    EXPECT_EQ(Peak(s, 0, kRate / 4), 0.0f);
    EXPECT_EQ(Peak(s, 3 * kRate / 4, kRate), 0.0f);
    EXPECT_NEAR(Peak(s, kRate * 4 / 10, kRate * 6 / 10), 0.8f, 0.01f);
    // The rise and the fade keep the ends near silence.
    EXPECT_LT(Peak(s, kRate / 4, kRate / 4 + 24), 0.1f);
    // 24 frames are 5% of the 480-frame fade. On an equal-power curve that is sin(0.05 * pi / 2),
    // about 0.08, and times 0.8 about 0.06, under the limit of 0.1.
    EXPECT_LT(Peak(s, 3 * kRate / 4 - 24, 3 * kRate / 4), 0.1f);
}

struct WrapCase {
    bool looping;
    float expectedHeadPeak;
};
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << (c.looping ? "looping" : "once");
}

class SynthTrackWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(SynthTrackWrapTest, ASoundRunningPastTheEndWrapsOnlyOnALoopingTrack) {
    // The tone runs from 0.4 s to 0.6 s on a 0.5 s track, so 0.1 s hangs over. A looping track
    // lays that tail on frames 0 to 4799, otherwise it is dropped.
    SynthTrack track(0.5f, 1, GetParam().looping);
    track.AddTone({.shape = {.start = 0.4f, .duration = 0.2f, .amplitude = 0.5f}, .frequency = 1000.0f});
    const std::vector<float> s = Samples(std::move(track));
    ASSERT_EQ(s.size(), static_cast<std::size_t>(kRate / 2));
    EXPECT_NEAR(Peak(s, 0, kRate / 20), GetParam().expectedHeadPeak, 0.01f);
    // From the end of the wrapped tail at 0.1 s to the tone's start at 0.4 s both kinds of track
    // are silent.
    EXPECT_EQ(Peak(s, kRate / 10, kRate * 4 / 10), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Tracks, SynthTrackWrapTest, ::testing::Values(WrapCase{true, 0.5f}, WrapCase{false, 0.0f}),
                         [](const auto& i) { return i.param.looping ? "looping" : "once"; });

TEST(SynthTrackTest, NoiseFollowsTheSeed) {
    const auto noise = [](std::uint64_t seed) {
        SynthTrack track(0.1f, seed, false);
        track.AddNoise({.duration = 0.1f, .amplitude = 1.0f});
        return Samples(std::move(track));
    };
    EXPECT_EQ(noise(7), noise(7));
    EXPECT_NE(noise(7), noise(8));
    const std::vector<float> s = noise(7);
    EXPECT_GT(Peak(s, 0, s.size()), 0.5f);
}

TEST(SynthTrackTest, TracksAddUpAndNormalizeToAPeak) {
    SynthTrack hit(0.1f, 1, false);
    hit.AddTone({.shape = {.duration = 0.1f, .amplitude = 0.5f}, .frequency = 500.0f});
    SynthTrack track(1.0f, 1, false);
    // The same hit goes in twice at half a second and half level: 0.5 * 0.5 * 2 gives the peak of
    // 0.5 expected below, which shows that tracks add and do not replace.
    track.AddTrack(hit, 0.5f, 0.5f);
    track.AddTrack(hit, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(track.duration(), 1.0f);
    // Taking the samples uses a track up, so a copy is read here and the original is kept for
    // Normalize.
    SynthTrack copy = track;
    const std::vector<float> added = Samples(std::move(copy));
    EXPECT_EQ(Peak(added, 0, kRate / 2), 0.0f);
    EXPECT_NEAR(Peak(added, kRate / 2, kRate), 0.5f, 0.01f);

    track.Normalize(0.9f);
    const std::vector<float> normalized = Samples(std::move(track));
    EXPECT_FLOAT_EQ(Peak(normalized, 0, normalized.size()), 0.9f);
}

}  // namespace
