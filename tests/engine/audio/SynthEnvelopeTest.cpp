#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/SynthEnvelope.h"

namespace {

using engine::SynthEnvelope;

constexpr int kRate = 48000;

// The envelope's level at every frame, applied in blocks of `block` frames.
std::vector<float> Levels(const SynthEnvelope::Settings& settings, int frames, int block, float amplitude = 1.0f) {
    SynthEnvelope envelope(settings, frames, amplitude, kRate);
    std::vector<float> levels(static_cast<std::size_t>(frames), 1.0f);
    for (int done = 0; done < frames; done += block)
        envelope.Apply(levels.data() + done, std::min(block, frames - done));
    return levels;
}

TEST(SynthEnvelopeTest, RisesDecaysAndFadesToSilence) {
    const std::vector<float> l = Levels({.attack = 0.01f, .decay = 0.1f, .release = 0.05f}, kRate, 64, 0.8f);
    EXPECT_EQ(l.front(), 0.0f);
    EXPECT_NEAR(l[480], 0.8f, 0.01f);  // the top of the rise
    // One time constant after the rise the level has fallen to 1/e.
    EXPECT_NEAR(l[480 + 4800] / l[480], std::exp(-1.0f), 0.01f);
    EXPECT_EQ(l.back(), 0.0f);
    EXPECT_TRUE(std::is_sorted(l.begin() + 480, l.end(), std::greater<>()));
}

TEST(SynthEnvelopeTest, TheRiseAndTheFadeAreEqualPower) {
    // A sound fading out laid over one rising over the same frames (a loop's crossfade): their squares add up
    // to one all the way through.
    const int frames = 4800;
    const std::vector<float> rise = Levels({.attack = 0.1f, .release = 0.0f}, frames, 64);
    const std::vector<float> fade = Levels({.attack = 0.0f, .release = 0.1f}, frames, 64);
    for (int i = 0; i < frames; i += 97) {
        const float rising = rise[static_cast<std::size_t>(i)];
        const float fading = fade[static_cast<std::size_t>(i)];
        EXPECT_NEAR(rising * rising + fading * fading, 1.0f, 1e-3f) << "frame " << i;
    }
}

TEST(SynthEnvelopeTest, BlockSizesDoNotChangeTheShape) {
    const SynthEnvelope::Settings settings{.attack = 0.003f, .decay = 0.02f, .release = 0.01f};
    const std::vector<float> whole = Levels(settings, 5000, 64);
    for (const int block : {1, 7, 33}) {
        const std::vector<float> split = Levels(settings, 5000, block);
        for (std::size_t i = 0; i < whole.size(); ++i)
            ASSERT_NEAR(split[i], whole[i], 1e-5f) << "block " << block << " frame " << i;
    }
}

}  // namespace
