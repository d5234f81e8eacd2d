/*
 * Checks how AudioService::Step turns frame times into mixed samples at 48 kHz, with recording on
 * or off, and who moves the mix on when a device is attached. Without an open device each Step
 * advances the mixer itself; while one is open, Step leaves the mix to it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/AudioService.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/support/TestName.h"

namespace {

// A number of equal frames and the samples they must add up to: seconds * frames * 48000.
struct FrameCase {
    double seconds;
    int frames;
    std::size_t samples;
};
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.frames << " frames of " << c.seconds << " s";
}

class AudioServiceStepTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(AudioServiceStepTest, FramesRunTheMixOnByTheirWallClockTimeWithoutLosingFractions) {
    const FrameCase c = GetParam();
    engine::AudioService service;
    service.StartRecording();
    // A frame of 1/144 s is 333.33 samples, so three make 1000. Cutting each frame to whole
    // samples would give only 999, so the fraction has to carry over to the next Step.
    for (int i = 0; i < c.frames; ++i) service.Step(c.seconds);
    EXPECT_EQ(service.recording().size(), c.samples);
}

INSTANTIATE_TEST_SUITE_P(Frames, AudioServiceStepTest,
                         ::testing::Values(FrameCase{1.0 / 60.0, 60, 48000}, FrameCase{1.0 / 144.0, 3, 1000},
                                           FrameCase{1.0 / 7.0, 7, 48000}, FrameCase{0.0, 10, 0}),
                         [](const auto& i) {
                             // Test names may hold only letters, digits and underscores, so the
                             // milliseconds go through NumberName.
                             return std::to_string(i.param.frames) + "_frames_of_" +
                                    test::NumberName(i.param.seconds * 1000.0) + "_ms";
                         });

TEST(AudioServiceTest, WithoutRecordingTheMixStillRunsSoClipsEnd) {
    engine::AudioService service;
    engine::Mixer& mixer = service.mixer();
    const auto clip = test::ConstantClip(4800, 0.5f);  // 0.1 s
    const engine::SourceId source = mixer.CreateSource();
    mixer.SetClip(source, clip.get());
    mixer.Play(source);
    service.Step(0.05);
    EXPECT_TRUE(mixer.IsPlaying(source));
    EXPECT_NEAR(mixer.Position(source), 0.05f, 1e-4f);
    // Brings the total to 0.11 s, just past the end of the 0.1 s clip.
    service.Step(0.06);
    EXPECT_FALSE(mixer.IsPlaying(source));
    EXPECT_TRUE(service.recording().empty());
}

TEST(AudioServiceTest, AnOpenDeviceTakesOverTheMix) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // Service and device live in an inner block, so both are gone before the driver variable
        // is put back.
        engine::AudioService service;
        service.StartRecording();
        engine::AudioDevice device(service.mixer());
        ASSERT_TRUE(device.Open());
        service.AttachDevice(&device);
        EXPECT_TRUE(service.deviceOpen());
        service.Step(0.1);
        EXPECT_TRUE(service.recording().empty()) << "the device pulls the mix, the frames do not";
        device.Close();
        service.Step(0.1);
        EXPECT_FALSE(service.recording().empty()) << "a closed device leaves the mix to the frames again";
        // The device is declared after the service and so is destroyed first. Detaching it keeps
        // the service from holding a pointer to a device that no longer exists.
        service.AttachDevice(nullptr);
    }
    if (saved)
        setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
