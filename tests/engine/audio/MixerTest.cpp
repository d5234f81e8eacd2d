/*
 * Drives the mixer block by block without an audio device and checks the exact samples it
 * produces. Tests queue changes such as Play or SetVolume, then call Render or Advance, which
 * moves time on by a number of output frames; IsPlaying is checked on both sides of that step.
 * Constant clips make gains readable from a sample, while ramp clips reveal the playback position.
 * The last test renders on a second thread to exercise the handover between game and audio side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestName.h"

namespace {

using engine::AudioClip;
using engine::Mixer;
using engine::MixerGroup;
using engine::SourceId;

// The mixer is a member, so each test starts with a fresh one and volumes or sources cannot leak
// between tests. Clips are locals of the tests and stay alive through the renders that read them.
class MixerTest : public ::testing::Test {
  protected:
    // Renders `frames` frames and returns the left channel; both channels must carry the same mono mix.
    std::vector<float> Render(int frames) {
        // The filler is far outside the range of a mix, so frames that Render fails to overwrite
        // show up in the value checks instead of passing as silence.
        std::vector<float> stereo(static_cast<std::size_t>(2 * frames), 123.0f);
        mixer.Render(stereo.data(), frames);
        std::vector<float> left(static_cast<std::size_t>(frames));
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i] = stereo[2 * i];
            EXPECT_EQ(stereo[2 * i + 1], left[i]) << "frame " << i;
        }
        return left;
    }

    // Hands the mixer the clip's address, so pass a clip that lives on in the test, not a
    // temporary.
    SourceId Source(const AudioClip& clip, MixerGroup group = MixerGroup::Sfx) {
        const SourceId source = mixer.CreateSource(group);
        mixer.SetClip(source, &clip);
        return source;
    }

    // How many leading frames sound before the mix falls silent for good.
    static int SoundingFrames(const std::vector<float>& out) {
        // Searches backwards for the last non-zero sample; the distance from there to the front
        // counts that sample too. An all-silent block gives 0. Silent frames before the last
        // sounding one are counted as well, so this measures where the sound ends, not how much of
        // it there is.
        const auto last = std::find_if(out.rbegin(), out.rend(), [](float s) { return s != 0.0f; });
        return static_cast<int>(out.rend() - last);
    }

    Mixer mixer;
};

TEST_F(MixerTest, AClipPlaysOnceThenTheSourceStops) {
    const auto clip = test::ConstantClip(1000, 0.5f);
    const SourceId source = Source(*clip);
    mixer.Play(source);
    EXPECT_TRUE(mixer.IsPlaying(source));  // before the audio side has seen the Play

    // The 1000 frames split into 512 here and 488 in the second block, so the clip ends in the
    // middle of a render and the rest of that block must be silent.
    const std::vector<float> first = Render(512);
    EXPECT_TRUE(mixer.IsPlaying(source));
    const std::vector<float> second = Render(512);
    EXPECT_FALSE(mixer.IsPlaying(source));

    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](float s) { return s == 0.5f; }));
    EXPECT_EQ(SoundingFrames(second), 1000 - 512);
    EXPECT_EQ(second[1000 - 512 - 1], 0.5f);
    EXPECT_EQ(SoundingFrames(Render(256)), 0);
}

TEST_F(MixerTest, NothingPlaysWithoutAClip) {
    const SourceId source = mixer.CreateSource();
    mixer.Play(source);
    EXPECT_FALSE(mixer.IsPlaying(source));
    EXPECT_EQ(SoundingFrames(Render(64)), 0);
}

// The frame count is 1000 / pitch rounded up: at pitch 1.5 that is 666.67, so frame 666 still
// reads the clip at position 999 and 667 frames sound.
struct PitchCase {
    float pitch;
    int frames;  // a 1000-frame clip lasts this long
};
void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << "pitch " << c.pitch;
}

class MixerPitchTest : public MixerTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(MixerPitchTest, PitchScalesTheDurationAndResamplesLinearly) {
    const auto clip = test::RampClip(1000);
    const SourceId source = Source(*clip);
    mixer.SetPitch(source, GetParam().pitch);
    mixer.Play(source);
    // Longer than the slowest case, which takes 2000 frames at pitch 0.5, so one render always
    // runs the clip out.
    const std::vector<float> out = Render(4096);

    // The ramp's sample i is i / 1000, which turns an output value back into a clip position: at
    // pitch 1.5 frame 38 reads position 57 and gives 0.057. The loop below leaves out the last
    // frame, since at pitch 0.5 it reads position 999.5, where no next sample is left to
    // interpolate with.
    EXPECT_EQ(SoundingFrames(out), GetParam().frames);
    EXPECT_FALSE(mixer.IsPlaying(source));
    // Output frame k reads the clip at k × pitch, between samples too.
    for (int k = 1; k < GetParam().frames - 1; k += 37)
        EXPECT_NEAR(out[static_cast<std::size_t>(k)], k * GetParam().pitch / 1000.0f, 1e-5f) << "frame " << k;
}

INSTANTIATE_TEST_SUITE_P(Pitches, MixerPitchTest,
                         ::testing::Values(PitchCase{1.0f, 1000}, PitchCase{2.0f, 500}, PitchCase{4.0f, 250},
                                           PitchCase{0.5f, 2000}, PitchCase{1.5f, 667}),
                         [](const auto& i) { return "pitch_" + test::NumberName(i.param.pitch); });

TEST_F(MixerTest, PitchMustBeAboveZero) {
    const auto clip = test::ConstantClip(1000, 0.5f);
    const SourceId source = Source(*clip);
    mixer.SetPitch(source, 2.0f);
    {
        const test::LogSince warnings(engine::LogLevel::Warning);
        // Zero, negative, NaN and infinite pitches are each refused with one warning and leave the
        // earlier pitch of 2 in force, so the clip later lasts 1000 / 2 = 500 frames.
        for (const float bad : {0.0f, -1.0f, std::nanf(""), INFINITY}) mixer.SetPitch(source, bad);
        EXPECT_EQ(warnings.lines().size(), 4u);
        EXPECT_TRUE(warnings.Saw("SetPitch"));
    }
    mixer.Play(source);
    EXPECT_EQ(SoundingFrames(Render(2048)), 500);  // still at pitch 2
}

TEST_F(MixerTest, ALoopingSourceKeepsGoingUntilTheLoopIsTurnedOff) {
    const auto clip = test::RampClip(100);
    const SourceId source = Source(*clip);
    mixer.SetLoop(source, true);
    mixer.Play(source);
    // The block size is no multiple of the clip length, so the wrap falls at a different place in
    // successive blocks. Block 1 starts at frame 256, which is position 56 of the third pass and
    // gives 0.56.
    for (int block = 0; block < 10; ++block) {
        const std::vector<float> out = Render(256);
        for (int i = 0; i < 256; ++i)
            ASSERT_FLOAT_EQ(out[static_cast<std::size_t>(i)], static_cast<float>((block * 256 + i) % 100) / 100)
                << "block " << block << " frame " << i;
    }
    EXPECT_TRUE(mixer.IsPlaying(source));

    // 2560 frames in: the pass under way ends at 2600.
    mixer.SetLoop(source, false);
    // Turning the loop off lets the current pass finish: 2560 is 60 frames into a pass of 100,
    // leaving 40.
    EXPECT_EQ(SoundingFrames(Render(256)), 40);
    EXPECT_FALSE(mixer.IsPlaying(source));
}

TEST_F(MixerTest, StopSilencesAtOnceAndPlayRestartsFromTheBeginning) {
    const auto clip = test::RampClip(1000);
    const SourceId source = Source(*clip);
    mixer.Play(source);
    Render(300);
    mixer.Stop(source);
    EXPECT_FALSE(mixer.IsPlaying(source));
    EXPECT_EQ(SoundingFrames(Render(100)), 0);

    mixer.Play(source);
    const std::vector<float> out = Render(100);
    // Frame 50 of a restarted ramp is 50 / 1000 = 0.05. Had Play resumed at frame 300, it would
    // read 0.35; in the check below, carrying on would read 0.15.
    EXPECT_FLOAT_EQ(out[50], 0.05f);
    mixer.Play(source);  // while playing: from the start again
    EXPECT_FLOAT_EQ(Render(100)[50], 0.05f);
}

TEST_F(MixerTest, GivingAClipStopsTheSourceUntilTheNextPlay) {
    const auto first = test::ConstantClip(1000, 0.5f);
    const auto second = test::ConstantClip(1000, 0.25f);
    const SourceId source = Source(*first);
    mixer.Play(source);
    Render(100);
    mixer.SetClip(source, second.get());
    EXPECT_FALSE(mixer.IsPlaying(source));
    EXPECT_EQ(SoundingFrames(Render(100)), 0);
    mixer.Play(source);
    // The first frame is already at the new clip's level: nothing of the old clip is left and the
    // start is not faded in.
    EXPECT_EQ(Render(100)[0], 0.25f);
}

// Group volumes are in decibels, while volume, spatial and gain are linear factors.
struct GainCase {
    const char* what;
    MixerGroup sourceGroup;
    float masterDb;
    float musicDb;
    float sfxDb;
    float volume;
    float spatial;
    float gain;  // expected output over the clip's level
};
void PrintTo(const GainCase& c, std::ostream* os) {
    *os << c.what;
}

class MixerGainTest : public MixerTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(MixerGainTest, GroupsVolumeAndSpatialGainMultiply) {
    const GainCase& c = GetParam();
    mixer.SetGroupVolume(MixerGroup::Master, c.masterDb);
    mixer.SetGroupVolume(MixerGroup::Music, c.musicDb);
    mixer.SetGroupVolume(MixerGroup::Sfx, c.sfxDb);
    const auto clip = test::ConstantClip(1000, 0.4f);
    const SourceId source = Source(*clip, c.sourceGroup);
    mixer.SetVolume(source, c.volume);
    mixer.SetSpatialGain(source, c.spatial);
    mixer.Play(source);
    // Frame 10 of the first block must already carry the full product, so settings made before
    // Play apply at once rather than gliding in.
    EXPECT_NEAR(Render(64)[10], 0.4f * c.gain, 1e-4f) << c.what;
}

// A change of -6.0206 dB is a factor of 10^(-6.0206 / 20) = 0.5, so Master and Music together give
// 0.25. A source on Master ignores the other two groups, even at -80 dB.
INSTANTIATE_TEST_SUITE_P(
    Gains, MixerGainTest,
    ::testing::Values(GainCase{"all at unity", MixerGroup::Sfx, 0, 0, 0, 1, 1, 1},
                      GainCase{"SFX at -6 dB halves effects", MixerGroup::Sfx, 0, 0, -6.0206f, 1, 1, 0.5f},
                      GainCase{"SFX at -6 dB leaves music", MixerGroup::Music, 0, 0, -6.0206f, 1, 1, 1},
                      GainCase{"Music at -80 dB is silent", MixerGroup::Music, 0, -80, 0, 1, 1, 0},
                      GainCase{"below the floor is silent too", MixerGroup::Music, 0, -200, 0, 1, 1, 0},
                      GainCase{"Master covers Music", MixerGroup::Music, -6.0206f, 0, 0, 1, 1, 0.5f},
                      GainCase{"Master and Music multiply", MixerGroup::Music, -6.0206f, -6.0206f, 0, 1, 1, 0.25f},
                      GainCase{"Master at -80 dB silences all", MixerGroup::Sfx, -80, 0, 0, 1, 1, 0},
                      GainCase{"a source on Master", MixerGroup::Master, -6.0206f, -80, -80, 1, 1, 0.5f},
                      GainCase{"+6 dB doubles", MixerGroup::Sfx, 0, 0, 6.0206f, 1, 1, 2.0f},
                      GainCase{"volume and spatial gain", MixerGroup::Sfx, 0, 0, 0, 0.5f, 0.5f, 0.25f},
                      GainCase{"volume is clamped to 1", MixerGroup::Sfx, 0, 0, 0, 3.0f, 1, 1},
                      GainCase{"negative volume is 0", MixerGroup::Sfx, 0, 0, 0, -1.0f, 1, 0}),
    test::ByWhat());

TEST_F(MixerTest, TheMixIsClippedToPlusMinusOne) {
    const auto loud = test::ConstantClip(100, 0.8f);
    const auto quiet = test::ConstantClip(100, -0.8f);
    // Two clips at 0.8 sum to 1.6 and are cut to 1. They still play when the five at -0.8 join, so
    // the second mix is 1.6 - 4.0 = -2.4, cut to -1.
    for (int i = 0; i < 2; ++i) mixer.Play(Source(*loud));
    EXPECT_EQ(Render(10)[0], 1.0f);
    for (int i = 0; i < 5; ++i) mixer.Play(Source(*quiet));
    EXPECT_EQ(Render(10)[0], -1.0f);
}

TEST_F(MixerTest, VolumeChangesGlideOverOneBlockInsteadOfJumping) {
    const auto clip = test::ConstantClip(10000, 0.5f);
    const SourceId source = Source(*clip);
    mixer.Play(source);
    Render(100);
    mixer.SetVolume(source, 0.0f);
    // The gain falls in equal steps across the 100 frames and arrives on the last one: frame k has
    // 1 - (k + 1) / 100, which is 0.99 at frame 0, 0.5 at frame 49 and 0 at frame 99. The glide
    // spans the rendered block, so its duration follows the block size.
    const std::vector<float> glide = Render(100);
    EXPECT_NEAR(glide[0], 0.5f * 0.99f, 1e-5f);
    EXPECT_NEAR(glide[49], 0.25f, 1e-5f);
    EXPECT_NEAR(glide[99], 0.0f, 1e-6f);
    EXPECT_EQ(SoundingFrames(Render(100)), 0);
}

TEST_F(MixerTest, TheMusicParameterIsTheMusicGroupInDecibels) {
    EXPECT_EQ(Mixer::kMusicVolumeParameter, "VolumeMusic");
    EXPECT_TRUE(mixer.SetParameter("VolumeMusic", -6.0206f));
    EXPECT_FLOAT_EQ(mixer.GroupVolume(MixerGroup::Music), -6.0206f);
    EXPECT_FLOAT_EQ(*mixer.GetParameter("VolumeMusic"), -6.0206f);

    const auto clip = test::ConstantClip(1000, 0.5f);
    const SourceId music = Source(*clip, MixerGroup::Music);
    mixer.Play(music);
    EXPECT_NEAR(Render(16)[0], 0.25f, 1e-4f);

    // Created only now, so the capture covers just the unknown name. That name is refused by the
    // setter with false and by the getter with an empty optional.
    const test::LogSince warnings(engine::LogLevel::Warning);
    EXPECT_FALSE(mixer.SetParameter("VolumeSfx", -10.0f));
    EXPECT_FALSE(mixer.GetParameter("VolumeSfx").has_value());
    EXPECT_TRUE(warnings.Saw("VolumeSfx"));
}

struct DecibelCase {
    float volume;
    float decibels;
};
void PrintTo(const DecibelCase& c, std::ostream* os) {
    *os << "volume " << c.volume;
}

class MixerDecibelTest : public ::testing::TestWithParam<DecibelCase> {};

TEST_P(MixerDecibelTest, LinearVolumeConvertsToDecibelsWithASilentFloor) {
    EXPECT_NEAR(Mixer::LinearToDecibels(GetParam().volume), GetParam().decibels, 0.01f);
}

// The conversion is 20 × log10(volume), so 0.1 gives -20. Zero and negative volumes have no finite
// logarithm and get the floor of -80 instead.
INSTANTIATE_TEST_SUITE_P(Volumes, MixerDecibelTest,
                         ::testing::Values(DecibelCase{1.0f, 0.0f}, DecibelCase{0.5f, -6.02f},
                                           DecibelCase{0.1f, -20.0f}, DecibelCase{0.0f, -80.0f},
                                           DecibelCase{-1.0f, -80.0f}),
                         [](const auto& i) { return "volume_" + test::NumberName(i.param.volume); });

TEST_F(MixerTest, GroupVolumesAreKeptBetweenTheFloorAndTheCeiling) {
    mixer.SetGroupVolume(MixerGroup::Sfx, -300.0f);
    EXPECT_EQ(mixer.GroupVolume(MixerGroup::Sfx), Mixer::kSilentDecibels);
    mixer.SetGroupVolume(MixerGroup::Sfx, 300.0f);
    EXPECT_EQ(mixer.GroupVolume(MixerGroup::Sfx), Mixer::kMaxDecibels);
    // A power of ten never reaches 0, so the floor has to be mapped to exactly 0 for a muted group
    // to be truly silent.
    EXPECT_EQ(Mixer::DecibelsToGain(Mixer::kSilentDecibels), 0.0f);
}

TEST_F(MixerTest, AOneShotPlaysOverTheSourcesOwnClipWithoutStoppingIt) {
    const auto music = test::ConstantClip(100, 0.25f);
    const auto shot = test::ConstantClip(300, 0.5f);
    const SourceId source = Source(*music);
    mixer.SetLoop(source, true);
    mixer.SetVolume(source, 0.5f);
    mixer.Play(source);
    // One-shots have their own scale and also follow the source's volume: 0.5 × (0.25 + 0.25 +
    // 0.5) = 0.5. They do not inherit the loop, so both end after 300 frames and only the looping
    // clip remains, at 0.5 × 0.25 = 0.125.
    mixer.PlayOneShot(source, *shot, 0.5f);
    mixer.PlayOneShot(source, *shot, 1.0f);
    const std::vector<float> out = Render(400);
    EXPECT_FLOAT_EQ(out[0], 0.5f * (0.25f + 0.5f * 0.5f + 0.5f));
    EXPECT_FLOAT_EQ(out[299], 0.5f * (0.25f + 0.5f * 0.5f + 0.5f));
    EXPECT_FLOAT_EQ(out[300], 0.5f * 0.25f);
    EXPECT_TRUE(mixer.IsPlaying(source));
}

TEST_F(MixerTest, AOneShotOnAnIdleSourceSoundsButTheSourceIsNotPlaying) {
    const auto shot = test::ConstantClip(300, 0.5f);
    const SourceId source = mixer.CreateSource();
    mixer.SetPitch(source, 2.0f);
    mixer.PlayOneShot(source, *shot);
    // IsPlaying speaks of the source's own clip only; a sounding one-shot does not count.
    EXPECT_FALSE(mixer.IsPlaying(source));
    EXPECT_EQ(SoundingFrames(Render(400)), 150);  // at the source's pitch
}

TEST_F(MixerTest, StopEndsTheOneShotsToo) {
    const auto shot = test::ConstantClip(300, 0.5f);
    const SourceId source = mixer.CreateSource();
    mixer.PlayOneShot(source, *shot);
    Render(100);
    // 200 frames of the one-shot are still to come here, so silence afterwards proves that it was
    // cut.
    mixer.Stop(source);
    EXPECT_EQ(SoundingFrames(Render(100)), 0);
}

TEST_F(MixerTest, AnEarlierEndDoesNotEndALaterPlay) {
    const auto clip = test::ConstantClip(100, 0.5f);
    const SourceId source = Source(*clip);
    mixer.Play(source);
    Render(200);
    ASSERT_FALSE(mixer.IsPlaying(source));
    // The published state still says "finished", but it speaks of the first Play.
    mixer.Play(source);
    EXPECT_TRUE(mixer.IsPlaying(source));
    // Two renders of 50 use up the 100 frames exactly; the end must be reported after the second,
    // without a further render.
    Render(50);
    EXPECT_TRUE(mixer.IsPlaying(source));
    Render(50);
    EXPECT_FALSE(mixer.IsPlaying(source));
}

TEST_F(MixerTest, AdvanceRunsClipsOutWithoutSound) {
    const auto clip = test::ConstantClip(1000, 0.5f);
    const SourceId source = Source(*clip);
    mixer.SetPitch(source, 2.0f);
    mixer.Play(source);
    // At pitch 2 the clip lasts 500 output frames. Advancing 499 leaves one, which the
    // single-frame render must still hear.
    mixer.Advance(499);
    EXPECT_TRUE(mixer.IsPlaying(source));
    EXPECT_EQ(SoundingFrames(Render(1)), 1);
    mixer.Advance(1);
    EXPECT_FALSE(mixer.IsPlaying(source));
}

TEST_F(MixerTest, SourcesThatDoNotExistAreReportedAndIgnored) {
    const auto clip = test::ConstantClip(100, 0.5f);
    const SourceId source = Source(*clip);
    mixer.DestroySource(source);
    // Starts after DestroySource so that only calls on dead handles are counted. The expected 2
    // warnings are for Play and SetVolume; IsPlaying just answers false and logs nothing.
    const test::LogSince warnings(engine::LogLevel::Warning);
    mixer.Play(source);
    mixer.SetVolume(12345, 1.0f);
    EXPECT_FALSE(mixer.IsPlaying(source));
    EXPECT_EQ(warnings.lines().size(), 2u);
    EXPECT_TRUE(warnings.Saw("Play on source " + std::to_string(source)));
    EXPECT_TRUE(warnings.Saw("12345"));
    EXPECT_EQ(SoundingFrames(Render(100)), 0);
}

TEST_F(MixerTest, DestroyingASourceSilencesItAndHandlesAreNotReused) {
    const auto clip = test::ConstantClip(1000, 0.5f);
    const SourceId first = Source(*clip);
    mixer.Play(first);
    Render(10);
    mixer.DestroySource(first);
    const SourceId second = mixer.CreateSource();
    // A fresh handle keeps code that still holds the old one from steering the new source by
    // mistake.
    EXPECT_NE(first, second);
    EXPECT_EQ(SoundingFrames(Render(100)), 0);
}

// The game thread only queues; the audio thread applies at the start of each render.
TEST(MixerThreadTest, CommandsFromTheGameThreadReachTheAudioThread) {
    Mixer mixer;
    std::atomic<bool> running{true};
    std::atomic<int> soundingBlocks{0};
    // Captures the locals by reference, so the thread must be joined before they go out of scope.
    std::thread audio([&] {
        std::vector<float> block(2 * 256);
        while (running.load()) {
            mixer.Render(block.data(), 256);
            if (std::any_of(block.begin(), block.end(), [](float s) { return s != 0.0f; })) ++soundingBlocks;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });

    const auto clip = test::ConstantClip(2000, 0.5f);
    const SourceId source = mixer.CreateSource();
    mixer.SetClip(source, clip.get());
    for (int i = 0; i < 200; ++i) mixer.SetVolume(source, 0.01f * (i % 100));  // busy traffic meanwhile
    mixer.SetVolume(source, 1.0f);
    mixer.Play(source);
    EXPECT_TRUE(mixer.IsPlaying(source));
    // The deadline turns a lost command or a stuck source into a failed check instead of a test
    // that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer.IsPlaying(source) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Clear the flag before joining, or the audio loop never ends. After the join no render can
    // still read the clip or change the count.
    running = false;
    audio.join();

    EXPECT_FALSE(mixer.IsPlaying(source));
    // 2000 / 256 is 7 in integer arithmetic, while the clip really spans 8 blocks, the last only
    // partly filled.
    EXPECT_GE(soundingBlocks.load(), 2000 / 256);
}

}  // namespace
