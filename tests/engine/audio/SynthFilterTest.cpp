/*
 * Measures how strongly SynthFilter passes steady sines and holds the result against bounds.
 * GainAt builds a fresh filter for each call, runs half a second of sine through it in place and
 * returns the ratio of output level to input level, so no filter state carries over between cases.
 * The parameterized test draws mode, cutoff, frequency and allowed range from a table; the
 * resonance test calls GainAt directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/SynthFilter.h"
#include "tests/support/TestName.h"

namespace {

using engine::SynthFilter;
using Mode = SynthFilter::Mode;

constexpr int kRate = 48000;

// The filter's gain on a steady sine, measured after it has settled.
float GainAt(Mode mode, float cutoff, float frequency, float resonance = 0.707f) {
    SynthFilter filter(mode, resonance);
    filter.SetCutoff(cutoff, kRate);
    std::vector<float> samples(kRate / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::sin(2.0f * std::numbers::pi_v<float> * frequency * static_cast<float>(i) / kRate);
    filter.Process(samples.data(), static_cast<int>(samples.size()));
    double in = 0.0;
    double out = 0.0;
    // Only the second half, samples 12000 to 23999, is summed, which keeps the filter's start-up
    // transient out of the ratio. Process has overwritten the input by now, so the sine is
    // computed again here.
    for (std::size_t i = samples.size() / 2; i < samples.size(); ++i) {
        const double x = std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / kRate);
        in += x * x;
        out += static_cast<double>(samples[i]) * samples[i];
    }
    // The root turns an energy ratio into an amplitude gain: half the energy gives about 0.707,
    // the -3 dB point that the table brackets with 0.68 to 0.73.
    return static_cast<float>(std::sqrt(out / in));
}

struct FilterCase {
    const char* what;
    Mode mode;
    float cutoff;
    float frequency;
    float minGain;
    float maxGain;
};
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.what;
}

class SynthFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(SynthFilterTest, PassesAndStopsTheRightFrequencies) {
    const FilterCase& c = GetParam();
    const float gain = GainAt(c.mode, c.cutoff, c.frequency);
    EXPECT_GE(gain, c.minGain) << c.what;
    EXPECT_LE(gain, c.maxGain) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Responses, SynthFilterTest,
    ::testing::Values(FilterCase{"low-pass keeps lows", Mode::LowPass, 2000.0f, 100.0f, 0.98f, 1.02f},
                      FilterCase{"low-pass is -3 dB at its cutoff", Mode::LowPass, 2000.0f, 2000.0f, 0.68f, 0.73f},
                      FilterCase{"low-pass stops highs", Mode::LowPass, 1000.0f, 10000.0f, 0.0f, 0.02f},
                      FilterCase{"high-pass keeps highs", Mode::HighPass, 500.0f, 8000.0f, 0.98f, 1.02f},
                      FilterCase{"high-pass stops lows", Mode::HighPass, 5000.0f, 200.0f, 0.0f, 0.01f},
                      FilterCase{"band-pass is unity at its centre", Mode::BandPass, 1500.0f, 1500.0f, 0.97f, 1.03f},
                      FilterCase{"band-pass stops far below", Mode::BandPass, 3000.0f, 100.0f, 0.0f, 0.05f},
                      FilterCase{"band-pass stops far above", Mode::BandPass, 500.0f, 15000.0f, 0.0f, 0.05f},
                      FilterCase{"a cutoff past Nyquist stays stable", Mode::LowPass, 90000.0f, 1000.0f, 0.98f, 1.02f}),
    test::ByWhat());

// At the default resonance of 0.707 a low-pass lets a sine at its cutoff through at about 0.7; at
// 4 the same spot has to be boosted beyond 3.5.
TEST(SynthFilterResonanceTest, ResonanceLiftsTheCutoff) {
    EXPECT_GT(GainAt(Mode::LowPass, 1000.0f, 1000.0f, 4.0f), 3.5f);
}

}  // namespace
