/*
 * Tests the AudioSource component in running scenes by examining the mix that the fixture records.
 * SpeakerAt builds the usual scene, scenes.Step moves game and sound on together, and Peak, Onsets
 * and MixFrom tell what could be heard. The test clips hold one constant value, so the peak of the
 * mix divided by that value is the gain in force. After a change the checks look a little later in
 * the recording, which leaves the moment of the change itself out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/BuiltinAudioAssets.h"
#include "engine/audio/Mixer.h"
#include "engine/core/SceneObject.h"
#include "engine/data/LoadError.h"
#include "tests/engine/audio/AudioSceneFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestName.h"

namespace {

using engine::AudioSource;

class AudioSourceTest : public test::AudioSceneFixture {
  protected:
    // A scene with a main camera at the origin and one object "Speaker" at `position` carrying a source.
    AudioSource& SpeakerAt(glm::vec3 position, bool withCamera = true) {
        // Build runs the callback before it returns, so the pointer is set when it is dereferenced
        // below. The returned reference is good only while this scene lives; another Build
        // discards it.
        AudioSource* source = nullptr;
        scenes.Build([&](engine::Scene& s) {
            // The main camera is where spatial sources are heard from. Leaving it out gives a
            // scene without a listener.
            if (withCamera) s.CreateStagedObject("Camera").SetTag("MainCamera");
            engine::SceneObject& speaker = s.CreateStagedObject("Speaker");
            speaker.transform().SetPosition(position);
            source = &speaker.AddComponent<AudioSource>();
        });
        return *source;
    }
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOverThePitch) {
    AudioSource& source = SpeakerAt({0, 0, 0});
    source.SetClip(&Clip(0.5f));
    source.SetPitch(2.0f);
    // 0.5 s of clip at pitch 2 lasts 0.25 s.
    EXPECT_FLOAT_EQ(source.clipLength(), 0.25f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    scenes.Step(0.1);
    EXPECT_NEAR(source.time(), 0.2f, 0.001f);  // seconds into the clip: twice the wall-clock time
    // Now 0.3 s have passed, more than the 0.25 s the clip lasts at this pitch, so it has ended
    // and its time is back at 0.
    scenes.Step(0.2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(Onsets(mix()), 1);
    const auto sounding = std::count_if(mix().begin(), mix().end(), [](float s) { return s != 0.0f; });
    // 0.25 s are 12000 samples. The clip has no zero samples of its own, so counting those that
    // differ from 0 measures how long it sounded, give or take two.
    EXPECT_NEAR(static_cast<double>(sounding), 0.25 * 48000, 2.0);
}

TEST_F(AudioSourceTest, APlayWhileShownSourceStartsWhenShownAndStopsWhenHidden) {
    AudioSource* source = nullptr;
    engine::AudioClip& loop = Clip(0.2f);
    scenes.Build([&](engine::Scene& s) {
        engine::SceneObject& fuse = s.CreateStagedObject("Fuse");
        // Hidden before the source is added, so playOnEnable has no chance to start it while the
        // scene is being built.
        fuse.SetActive(false);
        source = &fuse.AddComponent<AudioSource>();
        source->SetClip(&loop);
        source->SetLoop(true);
        source->SetPlayOnEnable(true);
    });
    scenes.Step(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Peak(mix()), 0.0f);
    source->object().SetActive(true);
    // Checked before any Step: showing the object starts the source at once, and hiding it below
    // stops it just as directly.
    EXPECT_TRUE(source->isPlaying());
    // Two and a half times the length of the 0.2 s clip, so only a loop can still be playing.
    scenes.Step(0.5);
    EXPECT_TRUE(source->isPlaying()) << "a looping clip goes on";
    source->object().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Remembers where the recording stood, so that the silence check covers only what was mixed
    // after hiding.
    const std::size_t hiddenAt = mix().size();
    scenes.Step(0.1);
    EXPECT_EQ(Peak({mix().begin() + static_cast<std::ptrdiff_t>(hiddenAt), mix().end()}), 0.0f);
}

struct DistanceCase {
    float distance;
    bool spatial;
    float gain;
};
void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << "at " << c.distance << (c.spatial ? ", spatial" : ", flat");
}

class AudioSourceDistanceTest : public AudioSourceTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(AudioSourceDistanceTest, SpatialSourcesFadeLinearlyBetweenTheirDistances) {
    const DistanceCase c = GetParam();
    // The camera stands at the origin, so z alone is the distance to the listener.
    AudioSource& source = SpeakerAt({0, 0, c.distance});
    source.SetSpatial(c.spatial);  // between the default 1 and 30 units
    source.SetClip(&Clip(0.5f, 0.5f));
    source.Play();
    scenes.Step(0.2);
    EXPECT_NEAR(Peak(MixFrom(0.05)), 0.5f * c.gain, 1e-4f);
}

// Between the two distances the gain is (30 - distance) / (30 - 1): at 15.5 that is 14.5 / 29 =
// 0.5, and the 0.5 clip peaks at 0.25. Up to 1 unit the gain stays at 1, from 30 on it is 0, and a
// flat source ignores the distance altogether.
INSTANTIATE_TEST_SUITE_P(Distances, AudioSourceDistanceTest,
                         ::testing::Values(DistanceCase{0.5f, true, 1.0f}, DistanceCase{1.0f, true, 1.0f},
                                           DistanceCase{15.5f, true, 0.5f}, DistanceCase{30.0f, true, 0.0f},
                                           DistanceCase{100.0f, true, 0.0f}, DistanceCase{100.0f, false, 1.0f}),
                         [](const auto& i) {
                             return "at_" + test::NumberName(i.param.distance) +
                                    (i.param.spatial ? "_spatial" : "_flat");
                         });

TEST_F(AudioSourceTest, ASpatialSourceFollowsTheListenerAsItMoves) {
    AudioSource& source = SpeakerAt({0, 0, 100});
    source.SetSpatial(true);
    source.SetClip(&Clip(1.0f));
    source.SetLoop(true);
    source.Play();
    scenes.Step(0.1);
    EXPECT_EQ(Peak(mix()), 0.0f);
    // It is the source that moves here, while it plays. At 15.5 units the gain is 0.5, so the 0.5
    // clip must reach 0.25; the check starts 0.1 s after the move.
    source.transform().SetPosition({0, 0, 15.5f});
    scenes.Step(0.2);
    EXPECT_NEAR(Peak(MixFrom(0.2)), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, WithoutAListenerSpatialSourcesPlayUnfaded) {
    // At 100 units a listener would hear nothing, so the full 0.5 shows that no fading took place.
    AudioSource& source = SpeakerAt({0, 0, 100}, false);
    source.SetSpatial(true);
    source.SetClip(&Clip(0.5f));
    source.Play();
    scenes.Step(0.1);
    EXPECT_NEAR(Peak(mix()), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, TheOutputGroupDecidesWhichVolumeApplies) {
    AudioSource& source = SpeakerAt({0, 0, 0});
    source.SetClip(&Clip(1.0f));
    source.SetOutput(&engine::BuiltinAudioAssets::Instance().group(engine::MixerGroup::Music));
    // Mutes the music group alone, so the source falls silent only because it is routed there.
    audio.mixer().SetParameter("VolumeMusic", engine::Mixer::kSilentDecibels);
    source.Play();
    scenes.Step(0.1);
    EXPECT_EQ(Peak(mix()), 0.0f);
    // The group changes while the clip is playing, and the new volume must apply without another
    // Play.
    source.SetOutput(&engine::BuiltinAudioAssets::Instance().group(engine::MixerGroup::Sfx));
    scenes.Step(0.1);
    EXPECT_NEAR(Peak(MixFrom(0.12)), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, OneShotsOverlapOnOneSource) {
    AudioSource& source = SpeakerAt({0, 0, 0});
    engine::AudioClip& shot = Clip(0.3f, 0.25f);
    source.PlayOneShot(shot);
    scenes.Step(0.1);
    // The first shot lasts until 0.3 s, so the second, started at 0.1 s at twice the volume,
    // sounds on top of it instead of replacing it.
    source.PlayOneShot(shot, 2.0f);
    scenes.Step(0.1);
    EXPECT_NEAR(Peak(MixFrom(0.12)), 0.75f, 1e-4f);  // 0.25 + 2 × 0.25 while both sound
    EXPECT_FALSE(source.isPlaying()) << "one-shots are not the source's own clip";
}

TEST_F(AudioSourceTest, PitchMustBeAboveZero) {
    AudioSource& source = SpeakerAt({0, 0, 0});
    const test::LogSince warnings(engine::LogLevel::Warning);
    // NaN is tried as well because it compares false with everything, so a plain test for "zero or
    // less" would let it through. Each bad value leaves the pitch at 1 and logs one warning.
    for (const float bad : {0.0f, -1.0f, NAN}) source.SetPitch(bad);
    EXPECT_EQ(source.pitch(), 1.0f);
    EXPECT_EQ(warnings.lines().size(), 3u);
}

TEST_F(AudioSourceTest, NothingPlaysOnAHiddenSourceOrWithoutAClip) {
    AudioSource& source = SpeakerAt({0, 0, 0});
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    source.SetClip(&Clip(0.5f));
    source.object().SetActive(false);
    // The first Play failed for want of a clip. Now there is one, and the hidden object is the
    // only reason left for silence.
    source.Play();
    scenes.Step(0.1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Peak(mix()), 0.0f);
}

TEST_F(AudioSourceTest, DiscardingTheSceneCutsItsSources) {
    AudioSource& source = SpeakerAt({0, 0, 0});
    source.SetClip(&Clip(0.2f));
    source.SetLoop(true);
    source.Play();
    scenes.Step(0.1);
    ASSERT_GT(Peak(mix()), 0.0f);
    // Building the next scene discards the first, so `source` must not be used from here on. The
    // recording belongs to the fixture and goes on across the change, which lets the test listen
    // to what follows.
    scenes.Build({}, "next");
    const std::size_t switchedAt = mix().size();
    scenes.Step(0.2);
    EXPECT_EQ(Peak({mix().begin() + static_cast<std::ptrdiff_t>(switchedAt), mix().end()}), 0.0f);
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemASourceKeepsItsSettingsAndStaysSilent) {
    // Replaces the setup that gives each scene its AudioSystem, so it has to come before SpeakerAt
    // builds the scene.
    scenes.SetSceneSetup({});
    AudioSource& source = SpeakerAt({0, 0, 0});
    source.SetClip(&Clip(0.5f));
    source.SetVolume(0.3f);
    source.Play();
    scenes.Step(0.1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume(), 0.3f);
    // Empty, not merely silent: without the system nothing steps the service, so no samples are
    // mixed at all.
    EXPECT_TRUE(mix().empty());
}

TEST_F(AudioSourceTest, ScenesNameBuiltInClipsAndGroups) {
    scenes.Load(R"({"objects": [{"name": "Fuse", "components": [
        {"type": "AudioSource", "clip": "fuse", "loop": true, "playOnEnable": true, "output": "SFX",
         "volume": 0.4}]}]})");
    const AudioSource& source = scenes.Get<AudioSource>("Fuse");
    ASSERT_NE(source.clip(), nullptr);
    EXPECT_EQ(source.clip()->name(), "fuse");
    EXPECT_EQ(source.outputGroup(), engine::MixerGroup::Sfx);
    // Loading alone starts the clip, because the object is shown and playOnEnable is set; no Step
    // or Play is needed.
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, AnUnknownClipNameIsAnErrorNamingFileAndField) {
    try {
        scenes.Load(R"({"objects": [{"name": "Fuse", "components": [{"type": "AudioSource", "clip": "fuze"}]}]})",
                    "level");
        // Reached only when Load accepts the misspelt clip, as a thrown LoadError jumps straight
        // to the checks below.
        FAIL() << "no error";
    } catch (const engine::LoadError& error) {
        const std::string message = error.what();
        // The scene was loaded under the name "level", and the message must give it as a file
        // name.
        EXPECT_NE(message.find("level.json"), std::string::npos) << message;
        EXPECT_NE(message.find("clip"), std::string::npos) << message;
        EXPECT_NE(message.find("\"fuze\""), std::string::npos) << message;
    }
}

}  // namespace
