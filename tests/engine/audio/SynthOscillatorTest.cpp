/*
 * Checks the oscillator's pitch and level from the samples it produces. Generate pulls a signal
 * out of an oscillator block by block, and Cycles counts its rising zero crossings, which over a
 * known stretch of frames gives the frequency. The wave, glide and vibrato tests all rest on that
 * pair; the sine approximation is compared with the library sine point by point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/SynthOscillator.h"
#include "tests/support/TestName.h"

namespace {

using engine::SynthOscillator;
using Wave = SynthOscillator::Wave;

constexpr int kRate = 48000;

// Takes the oscillator by reference because its phase has to run on from one block to the next; a
// second call would continue the sound, not restart it.
std::vector<float> Generate(SynthOscillator& oscillator, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    // Blocks are 64 frames and the last one is cut to what remains, so 48000 frames make exactly
    // 750 blocks.
    for (int done = 0; done < frames; done += 64) oscillator.Fill(out.data() + done, std::min(64, frames - done));
    return out;
}

// Upward zero crossings: one per cycle.
int Cycles(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = 0) {
    // A `to` of 0 stands for the end of the samples, so callers can give only a start.
    if (to == 0) to = samples.size();
    int count = 0;
    // Starts one past `from` because each step looks back one sample; a crossing exactly at `from`
    // is not counted.
    for (std::size_t i = from + 1; i < to; ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++count;
    return count;
}

TEST(SynthOscillatorTest, FastSineMatchesTheLibrarySine) {
    for (int i = 0; i < 1000; ++i) {
        const float phase = static_cast<float>(i) / 1000.0f;
        EXPECT_NEAR(SynthOscillator::Sine(phase), std::sin(2.0f * std::numbers::pi_v<float> * phase), 1e-5f)
            << "phase " << phase;
    }
}

class SynthWaveTest : public ::testing::TestWithParam<Wave> {};

TEST_P(SynthWaveTest, EveryWaveRunsAtItsFrequencyWithinFullScale) {
    SynthOscillator oscillator({.wave = GetParam(), .frequency = 440.0f, .frequencyEnd = 440.0f, .frames = kRate});
    const std::vector<float> out = Generate(oscillator, kRate);
    // One second at 440 Hz; the slack of one covers a wave that starts at zero, whose first rise
    // has no negative sample before it.
    EXPECT_NEAR(Cycles(out), 440, 1);
    const auto [low, high] = std::minmax_element(out.begin(), out.end());
    EXPECT_LT(*low, -0.9f);
    EXPECT_GT(*high, 0.9f);
    EXPECT_GE(*low, -1.1f);
    EXPECT_LE(*high, 1.1f);
}

// Indexed by the numeric value of Wave, both for the test names and for PrintTo below, so the
// order here must follow the enum.
constexpr const char* kWaveNames[] = {"Sine", "Triangle", "Saw", "Square"};

INSTANTIATE_TEST_SUITE_P(Waves, SynthWaveTest, ::testing::Values(Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square),
                         [](const auto& i) { return std::string(kWaveNames[static_cast<int>(i.param)]); });

TEST(SynthOscillatorTest, AGlideMovesTheFrequencyExponentially) {
    SynthOscillator oscillator({.frequency = 200.0f, .frequencyEnd = 800.0f, .frames = kRate});
    const std::vector<float> out = Generate(oscillator, kRate);
    // A tenth of a second around the middle runs at the geometric mean, 400 Hz; the last tenth near 800 Hz.
    EXPECT_NEAR(Cycles(out, kRate * 45 / 100, kRate * 55 / 100), 40, 1);
    EXPECT_NEAR(Cycles(out, kRate * 9 / 10), 77, 2);
}

TEST(SynthOscillatorTest, VibratoWobblesAroundTheFrequency) {
    SynthOscillator plain({.frequency = 1000.0f, .frequencyEnd = 1000.0f, .frames = kRate});
    SynthOscillator wobbly(
        {.frequency = 1000.0f, .frequencyEnd = 1000.0f, .frames = kRate, .vibratoDepth = 1.0f, .vibratoRate = 5.0f});
    const std::vector<float> flat = Generate(plain, kRate);
    const std::vector<float> wobble = Generate(wobbly, kRate);
    // Over whole vibrato cycles the pitch averages out; within the first quarter cycle it is sharp.
    EXPECT_NEAR(Cycles(wobble), 1000, 3);
    // kRate / 20 is 2400 frames or 0.05 s, a quarter of a 5 Hz vibrato cycle. The plain tone makes
    // about 50 cycles in it, and the sharp one must make at least two more.
    EXPECT_GT(Cycles(wobble, 0, kRate / 20), Cycles(flat, 0, kRate / 20) + 1);
}

}  // namespace

namespace engine {

// A failing wave case names its wave.
void PrintTo(SynthOscillator::Wave wave, std::ostream* os) {
    *os << kWaveNames[static_cast<int>(wave)];
}

}  // namespace engine
