/*
 * Opens an AudioDevice on SDL's disk and dummy drivers, which need no sound card, and on a driver
 * that does not exist. SDL takes the driver from the environment, so SetEnv has to come before
 * Open, and the fixture puts the old values back afterwards. The device pulls the mix in its own
 * time while the test goes on, so tests poll with WaitFor instead of counting frames.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AudioDevice;
using engine::Mixer;
using engine::SourceId;

class AudioDeviceTest : public ::testing::Test {
  protected:
    // Runs after a skipped or failed test as well, so a driver chosen here does not leak into
    // later tests of the same process.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        if (!recording_.empty()) std::filesystem::remove(recording_);
    }

    // Sets an environment variable until the end of the test.
    void SetEnv(const std::string& name, const std::string& value) {
        // Only the first call for a name saves the old value. A second call would otherwise store
        // the test's own value and restore that at the end.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            // Copied into a string because the pointer from getenv may stop being valid once
            // setenv changes the variable. No value at all marks a variable that was unset, which
            // is different from an empty one.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv(name.c_str(), value.c_str(), 1);
    }

    // The process id keeps test processes running side by side from writing the same file. The
    // path is remembered so that TearDown can delete it.
    std::filesystem::path Recording() {
        recording_ = std::filesystem::temp_directory_path() / ("stickblast_audio_" + std::to_string(getpid()) + ".raw");
        return recording_;
    }

    // The mixer is given the clip's address, so the caller keeps the clip alive while it plays.
    SourceId PlayClip(Mixer& mixer, const engine::AudioClip& clip) {
        const SourceId source = mixer.CreateSource();
        mixer.SetClip(source, &clip);
        mixer.Play(source);
        return source;
    }

    // Waits until `done` holds, for at most ten seconds; false if it never did.
    template <typename Done>
    static bool WaitFor(Done done) {
        // The steady clock does not jump when the system time is changed, so the limit stays ten
        // seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
    std::filesystem::path recording_;
};

std::vector<float> ReadFloats(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The division drops an incomplete sample at the end of the file: 10 bytes give 2 floats.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

TEST_F(AudioDeviceTest, TheDiskDriverRecordsExactlyWhatTheMixerRenders) {
    const std::filesystem::path file = Recording();
    SetEnv("SDL_AUDIODRIVER", "disk");
    SetEnv("SDL_DISKAUDIOFILE", file.string());
    const auto clip = test::RampClip(4800);
    Mixer mixer;
    const SourceId source = PlayClip(mixer, *clip);

    AudioDevice device(mixer);
    if (!device.Open()) GTEST_SKIP() << "SDL cannot open its disk audio driver here";
    EXPECT_EQ(device.driverName(), "disk");
    // The clip's 4800 frames and two more buffers, times 2 channels, times the bytes of a float.
    // The end of the clip alone is not enough to wait for, as buffers already mixed may still be
    // on their way to the file.
    const std::uintmax_t wanted = (4800 + 2 * AudioDevice::kBufferFrames) * 2 * sizeof(float);
    EXPECT_TRUE(WaitFor([&] {
        std::error_code error;
        return !mixer.IsPlaying(source) && std::filesystem::file_size(file, error) >= wanted;
    }));
    // Closed before the file is read, so that it no longer grows.
    device.Close();
    EXPECT_FALSE(device.isOpen());

    const std::vector<float> recorded = ReadFloats(file);
    ASSERT_GE(recorded.size(), 2u * 4800);
    Mixer offline;
    // A second mixer starts the same clip from the beginning and renders as many frames as were
    // recorded, two floats each. The results must be equal to the last bit, however the device
    // split the work into buffers.
    PlayClip(offline, *clip);
    std::vector<float> expected(recorded.size());
    offline.Render(expected.data(), static_cast<int>(recorded.size() / 2));
    EXPECT_EQ(recorded, expected);
    // Index 2 * 2400 is the first channel of frame 2400, halfway up the 4800-frame ramp.
    EXPECT_NEAR(recorded[2 * 2400], 0.5f, 1e-6f);
}

TEST_F(AudioDeviceTest, TheDummyDriverPullsTheMixWithoutASoundCard) {
    SetEnv("SDL_AUDIODRIVER", "dummy");
    const auto clip = test::ConstantClip(2400, 0.5f);
    Mixer mixer;
    const SourceId source = PlayClip(mixer, *clip);

    AudioDevice device(mixer);
    if (!device.Open()) GTEST_SKIP() << "SDL cannot open its dummy audio driver here";
    EXPECT_EQ(device.driverName(), "dummy");
    EXPECT_TRUE(device.Open());  // already open: nothing changes
    // There is no recording to look at here, so the clip coming to its end is the proof that the
    // device pulls the mix.
    EXPECT_TRUE(WaitFor([&] { return !mixer.IsPlaying(source); }));
}

TEST_F(AudioDeviceTest, ADeviceThatCannotOpenWarnsAndTheGameGoesOnSilent) {
    SetEnv("SDL_AUDIODRIVER", "no_such_driver");
    Mixer mixer;
    AudioDevice device(mixer);
    const test::LogSince warnings(engine::LogLevel::Warning);
    EXPECT_FALSE(device.Open());
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.driverName(), "");
    ASSERT_EQ(warnings.lines().size(), 1u);
    EXPECT_TRUE(warnings.Saw("without sound"));

    // The mixer still works, driven by hand.
    const auto clip = test::ConstantClip(100, 0.5f);
    const SourceId source = PlayClip(mixer, *clip);
    // Exactly the clip's 100 samples, so it has just finished.
    mixer.Advance(100);
    EXPECT_FALSE(mixer.IsPlaying(source));
}

}  // namespace
