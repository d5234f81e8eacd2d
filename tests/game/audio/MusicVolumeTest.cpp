/*
 * Checks how stored and default sound settings reach the mixer and the vibrator. Scene tests load
 * a music volume component and read back both the mixer level and the stored value. The remaining
 * tests call SoundSettings::Apply directly on a store and a mixer of their own, once with saved
 * settings and once with an empty store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Vibrator.h"
#include "game/audio/SoundSettings.h"
#include "tests/engine/platform/VibratorRecorder.h"
#include "tests/game/audio/AudioGameFixture.h"
#include "tests/support/TestName.h"

namespace {

// The level is 20 × log10(volume), so 0.5 gives about -6.02 dB. Zero has no finite logarithm and
// maps to -80 dB.
struct LevelCase {
    float volume;
    float decibels;
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "volume " << c.volume;
}

class MusicVolumeTest : public test::AudioGameFixture, public ::testing::WithParamInterface<LevelCase> {};
class MusicVolumeStoredTest : public test::AudioGameFixture {};

TEST_P(MusicVolumeTest, TheStartVolumeSetsTheMusicLevelInDecibelsAndIsStored) {
    scenes.Load(R"({"objects": [{"name": "Music", "components": [
        {"type": "Music_Volume", "mixer": "Music", "defaultVolume": )" +
                std::to_string(GetParam().volume) + "}]}]}");
    scenes.Step(test::kFrame);
    EXPECT_NEAR(*audio.mixer().GetParameter("VolumeMusic"), GetParam().decibels, 0.01f);
    // The fallback of -1 is not one of the tested volumes, so a match proves that the value was
    // written to the store.
    EXPECT_FLOAT_EQ(scenes.runtime().store().GetFloat("VolumeMusic", -1.0f), GetParam().volume);
}

TEST_F(MusicVolumeStoredTest, AVolumeThePlayerChoseWinsOverTheScenesDefault) {
    scenes.runtime().store().SetFloat("VolumeMusic", 0.25f);
    scenes.Load(R"({"objects": [{"name": "Music", "components": [
        {"type": "Music_Volume", "mixer": "Music", "defaultVolume": 1}]}]})");
    scenes.Step(test::kFrame);
    EXPECT_NEAR(*audio.mixer().GetParameter("VolumeMusic"), 20.0f * std::log10(0.25f), 0.01f);
    // The scene's default of 1 must not overwrite the saved choice either.
    EXPECT_FLOAT_EQ(scenes.runtime().store().GetFloat("VolumeMusic", -1.0f), 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Volumes, MusicVolumeTest,
                         ::testing::Values(LevelCase{1.0f, 0.0f}, LevelCase{0.5f, -6.0206f}, LevelCase{0.0f, -80.0f}),
                         [](const auto& i) { return "volume_" + test::NumberName(i.param.volume); });

TEST(SoundSettingsTest, StoredSettingsApplyAtStart) {
    test::VibratorRecorder recorder;
    recorder.Install();
    engine::KeyValueStore store;
    store.SetFloat("VolumeMusic", 0.5f);
    store.SetFloat("VolumeEffects", 0.0f);
    store.SetInt("Vibration", 0);
    engine::Mixer mixer;
    SoundSettings::Apply(store, mixer);
    EXPECT_NEAR(*mixer.GetParameter("VolumeMusic"), -6.0206f, 0.01f);
    EXPECT_EQ(mixer.GroupVolume(engine::MixerGroup::Sfx), engine::Mixer::kSilentDecibels);
    EXPECT_FALSE(engine::Vibrator::enabled());
    // With vibration off, a call on the device must not reach the recorder installed above.
    engine::Vibrator::Device().Pop();
    EXPECT_TRUE(recorder.calls.empty());
}

TEST(SoundSettingsTest, WithoutStoredSettingsEverythingIsOnAtFullVolume) {
    engine::KeyValueStore store;
    engine::Mixer mixer;
    // The vibrator's switch is static and outlives a test. Turning it off first makes sure that
    // Apply is what turns it on.
    engine::Vibrator::SetEnabled(false);
    SoundSettings::Apply(store, mixer);
    EXPECT_EQ(*mixer.GetParameter("VolumeMusic"), 0.0f);
    EXPECT_EQ(mixer.GroupVolume(engine::MixerGroup::Sfx), 0.0f);
    EXPECT_TRUE(engine::Vibrator::enabled());
}

}  // namespace
