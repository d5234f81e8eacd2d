/*
 * Plays sounds through the audio manager and judges them by the recorded mix and by the state of
 * its two music sources. The effect tests count onsets to see which requests were refused by a
 * block time, and read the peak to see how volume and distance combine. The music tests step
 * through fades and compare volumes at known moments. Most tests call LoadAudioScene first,
 * because it fills the manager pointer they use; those that load their own scene go through
 * Instance() instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/game/audio/AudioGameFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestName.h"

namespace {

using test::SceneFixture;

class AudioManagerTest : public test::AudioGameFixture {};

// The gap is the time in seconds between two requests for one clip, and plays is how many of them
// should be heard.
struct BlockCase {
    double gap;
    int plays;
};
void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << "gap " << c.gap << " s";
}

class AudioManagerBlockTest : public AudioManagerTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(AudioManagerBlockTest, PlaySFXOfOneClipWithinATenthOfASecondPlaysOnce) {
    LoadAudioScene();
    // At 0.02 s the clip is shorter than either gap, so a second play starts after silence and
    // counts as an onset of its own.
    engine::AudioClip& clip = Clip(0.02f);
    manager->PlaySFX(&clip);
    scenes.Step(GetParam().gap);
    // The second request uses the form that takes a volume, so the test also shows that both forms
    // share one block for the clip.
    manager->PlaySFX(&clip, 1.0f);
    scenes.Step(0.2);
    EXPECT_EQ(Onsets(mix()), GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(Gaps, AudioManagerBlockTest, ::testing::Values(BlockCase{0.05, 1}, BlockCase{0.15, 2}),
                         [](const auto& i) { return "gap_" + test::NumberName(i.param.gap); });

// The requests come at 0, 0.05 and 0.12 s. If the refused one restarted the tenth of a second, the
// block would last until 0.15 s and the third would be refused too.
TEST_F(AudioManagerTest, ABlockedRequestDoesNotExtendTheBlock) {
    LoadAudioScene();
    engine::AudioClip& clip = Clip(0.01f);
    manager->PlaySFX(&clip);
    scenes.Step(0.05);
    manager->PlaySFX(&clip);  // refused
    scenes.Step(0.07);        // 0.12 s after the first: its block is over
    manager->PlaySFX(&clip);
    scenes.Step(0.05);
    EXPECT_EQ(Onsets(mix()), 2);
    // One clip keeps one entry in the list, however often it is requested.
    EXPECT_EQ(manager->frequencyList.size(), 1u);
}

TEST_F(AudioManagerTest, AnEventWithBlockTimeZeroPlaysOnceAFrame) {
    LoadAudioScene();
    // The fixture's default frequency of 0 is the block time here. The clip lasts 5 ms, short
    // enough for the play in the next frame to be a separate onset.
    SimpleAudioEvent& event = Event(0.005f);
    manager->PlaySimpleEvent(&event);
    manager->PlaySimpleEvent(&event);
    scenes.Step(test::kFrame);
    manager->PlaySimpleEvent(&event);
    scenes.Step(0.1);
    EXPECT_EQ(Onsets(mix()), 2);
    // Onsets alone would not reveal two plays starting together, as they merge into one. The peak
    // does: 0.5 + 0.5 would give 1.
    EXPECT_NEAR(Peak(mix()), 0.5f, 1e-4f) << "two plays at once would add up";
}

// The factor is 1 - distance / 10 and stops at 0: 9.9 gives 0.01, while 12 gives 0 and not -0.2.
struct PositionCase {
    float distance;
    float factor;
};
void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << "at " << c.distance;
}

class AudioManagerPositionTest : public AudioManagerTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(AudioManagerPositionTest, APositionalEventIsLouderTheCloserTheListener) {
    LoadAudioScene();
    SimpleAudioEvent& event = Event(0.1f, 0.5f, 0.8f);
    const glm::vec3 from{1.0f, 0.0f, 2.0f};
    // The offset (0.6, 0, 0.8) has length 1, so multiplying it by the distance puts the two points
    // exactly that far apart. They start away from the origin, so a distance measured from the
    // origin would give other results.
    manager->PlaySimpleEvent(&event, from, from + glm::vec3(0.6f, 0.0f, 0.8f) * GetParam().distance, 10.0f);
    scenes.Step(0.2);
    // The peak is the clip's sample value times the event's volume times the factor; at distance 5
    // that is 0.5 × 0.8 × 0.5 = 0.2.
    EXPECT_NEAR(Peak(mix()), 0.5f * 0.8f * GetParam().factor, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Distances, AudioManagerPositionTest,
                         ::testing::Values(PositionCase{0.0f, 1.0f}, PositionCase{5.0f, 0.5f},
                                           PositionCase{9.9f, 0.01f}, PositionCase{10.0f, 0.0f},
                                           PositionCase{12.0f, 0.0f}),
                         [](const auto& i) { return "at_" + test::NumberName(i.param.distance); });

TEST_F(AudioManagerTest, TheOutOfRangeTestStillTakesTheBlock) {
    LoadAudioScene();
    SimpleAudioEvent& event = Event(0.05f, 0.5f, 1.0f, 1.0f, 0.5f);
    // At distance 20 with a range of 10 this request is silent, yet it starts the event's block of
    // 0.5 s. The next one, at distance 0, would be at full volume but falls inside that block, so
    // the mix stays at zero.
    manager->PlaySimpleEvent(&event, {0, 0, 0}, {0, 0, 20}, 10.0f);
    manager->PlaySimpleEvent(&event, {0, 0, 0}, {0, 0, 0}, 10.0f);
    scenes.Step(0.2);
    EXPECT_EQ(Peak(mix()), 0.0f);
}

TEST_F(AudioManagerTest, TheShortPositionalFormUsesHearDistance) {
    LoadAudioScene();
    SimpleAudioEvent& event = Event(0.1f);
    manager->PlaySimpleEvent(&event, {0, 0, 0}, {0, 0, 25});  // hearDistance 50: factor 0.5
    scenes.Step(0.2);
    EXPECT_NEAR(Peak(mix()), 0.25f, 1e-4f);
}

TEST_F(AudioManagerTest, ADelayedEventPlaysThatMuchLater) {
    LoadAudioScene();
    SimpleAudioEvent& event = Event(0.05f);
    // Loading the scene has already stepped a frame, so the delay is counted from the samples
    // recorded up to here.
    const std::size_t start = mix().size();
    manager->PlaySimpleEvent(&event, 0.5f);
    scenes.Step(0.8);
    const std::vector<float> heard(mix().begin() + static_cast<std::ptrdiff_t>(start), mix().end());
    const auto first = std::find_if(heard.begin(), heard.end(), [](float s) { return s != 0.0f; });
    ASSERT_NE(first, heard.end());
    // The sample index divided by 48000 gives seconds. The tolerance of one and a half frames
    // allows for a start that falls on a frame.
    EXPECT_NEAR(static_cast<double>(first - heard.begin()) / 48000.0, 0.5, 1.5 * test::kFrame);
}

TEST_F(AudioManagerTest, WithoutAPoolNothingPlays) {
    // This scene has a manager but no pool, so there is no source to play on; both requests must
    // simply do nothing.
    scenes.Load(R"({"objects": [{"name": "Audio", "components": [{"type": "AudioManager"}]}]})");
    scenes.Step(test::kFrame);
    AudioManager::Instance()->PlaySFX(&Clip(0.1f));
    AudioManager::Instance()->PlaySimpleEvent(&Event(0.1f));
    scenes.Step(0.2);
    EXPECT_EQ(Peak(mix()), 0.0f);
}

TEST_F(AudioManagerTest, TheManagerBecomesARootWithTwoLoopingMusicSources) {
    scenes.Load(R"({"objects": [{"name": "Holder", "children": [
        {"name": "Audio", "components": [{"type": "AudioManager", "musicMixerGroup": "Music"}]}]}]})");
    // No frame is stepped after the load: the manager has already left its parent and made its
    // music sources by then.
    AudioManager* am = AudioManager::Instance();
    ASSERT_NE(am, nullptr);
    EXPECT_EQ(am->object().parent(), nullptr);
    for (engine::AudioSource* music : {am->GetMusicSource(), am->GetMusicSource2()}) {
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(&music->object(), &am->object());
        EXPECT_TRUE(music->loop());
        EXPECT_EQ(music->outputGroup(), engine::MixerGroup::Music);
    }
    EXPECT_NE(am->GetMusicSource(), am->GetMusicSource2());
}

TEST_F(AudioManagerTest, ASecondManagerLogsItsLineAndIsDestroyed) {
    // Created before the load, because the second manager logs its line while the scene is being
    // set up.
    const test::LogSince infoLog(engine::LogLevel::Info);
    LoadAudioScene(R"(, {"name": "Audio2", "components": [{"type": "AudioManager"}]})");
    ASSERT_EQ(infoLog.lines().size(), 1u);
    EXPECT_NE(
        infoLog.lines()[0].find("<color=red>ERROR</color> нельзя использовать <color=yellow>AM</color> скрипт больше "
                                "одного раза на сцене"),
        std::string::npos)
        << infoLog.lines()[0];
    // A destroyed object is still in the scene's list at this point, only marked as destroyed, so
    // it can be looked up by name.
    const auto& objects = scenes.scene().objects();
    const auto copy = std::find_if(objects.begin(), objects.end(), [](const auto& o) { return o->name() == "Audio2"; });
    ASSERT_NE(copy, objects.end());
    EXPECT_TRUE((*copy)->destroyed());
    EXPECT_EQ(&AudioManager::Instance()->object(), &scenes.Find("Audio"));
}

// ---- music ----

class AudioManagerMusicTest : public AudioManagerTest {
  protected:
    // The second source is the active one until a crossfade swaps them, which is why the fade
    // tests prepare and watch the second.
    void SetUp() override {
        LoadAudioScene();
        first = manager->GetMusicSource();
        second = manager->GetMusicSource2();
    }
    engine::AudioSource* first = nullptr;
    engine::AudioSource* second = nullptr;
};

TEST_F(AudioManagerMusicTest, PlayMusicAlwaysUsesTheFirstSource) {
    engine::AudioClip& song = Clip(1.0f);
    manager->PlayMusic(&song, 0.7f);
    EXPECT_EQ(first->clip(), &song);
    EXPECT_FLOAT_EQ(first->volume(), 0.7f);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
}

// The fade takes one second: volume 1 is down to 0.5 after half of it, and at 1.05 s the source
// has stopped. The inactive first source keeps its volume.
TEST_F(AudioManagerMusicTest, StopMusicAtStartUpFadesTheSecondSource) {
    first->SetVolume(1.0f);
    second->SetClip(&Clip(2.0f));
    second->SetVolume(1.0f);
    second->Play();
    manager->StopMusic();
    scenes.Step(0.5);
    EXPECT_NEAR(second->volume(), 0.5f, 0.02f);  // (1 - t) × 1
    EXPECT_FLOAT_EQ(first->volume(), 1.0f);
    scenes.Step(0.55);
    EXPECT_FALSE(second->isPlaying());
}

TEST_F(AudioManagerMusicTest, AFadeOutLastsAsLongAsTheVolumeThenTheNewTrackFadesIn) {
    engine::AudioClip& oldSong = Clip(3.0f);
    engine::AudioClip& newSong = Clip(3.0f);
    second->SetClip(&oldSong);
    second->SetVolume(0.5f);
    second->Play();
    manager->PlayMusicWithFade(&newSong, 0.8f, 0.4f);
    // The volume during the fade-out is (0.5 - t) × 0.5, so it drops from 0.5 to 0.25 at once and
    // reaches zero after 0.5 s. The first step already runs inside the call, hence the 1/60.
    EXPECT_NEAR(second->volume(), (0.5f - 1.0f / 60) * 0.5f, 1e-4f) << "the fade starts from 0.25";
    scenes.Step(0.25);
    EXPECT_NEAR(second->volume(), 0.125f, 0.01f);
    EXPECT_EQ(second->clip(), &oldSong);
    // The clip changes only when the fade-out is over. The limit of one second keeps the test from
    // waiting forever if it never does.
    const double fadeOut = StepUntil([&] { return second->clip() == &newSong; }, 1.0);
    EXPECT_NEAR(0.25 + fadeOut, 0.5, 2 * test::kFrame);
    EXPECT_TRUE(second->isPlaying());
    scenes.Step(0.2);
    EXPECT_NEAR(second->volume(), 0.4f, 0.05f);  // halfway through the fade-in
    scenes.Step(0.3);
    EXPECT_FLOAT_EQ(second->volume(), 0.8f);
}

// Nothing is playing, so there is no fade-out to wait for: the clip is set and started inside the
// call, and only the fade-in takes time.
TEST_F(AudioManagerMusicTest, AFadeOnASilentSourceStartsTheTrackAtOnce) {
    engine::AudioClip& song = Clip(2.0f);
    manager->PlayMusicWithFade(&song, 1.0f, 0.5f);
    EXPECT_EQ(second->clip(), &song);
    EXPECT_TRUE(second->isPlaying());
    scenes.Step(0.6);
    EXPECT_FLOAT_EQ(second->volume(), 1.0f);
}

TEST_F(AudioManagerMusicTest, ACrossfadeSwapsTheActiveSourceAndEndsWithTheOldOneStopped) {
    engine::AudioClip& oldSong = Clip(3.0f);
    engine::AudioClip& newSong = Clip(3.0f);
    second->SetClip(&oldSong);
    second->SetVolume(1.0f);
    second->Play();
    manager->PlayMusicWithCrossFade(&newSong, 0.6f, 0.5f);
    EXPECT_TRUE(manager->FirstMusicSourceIsActive());
    EXPECT_EQ(first->clip(), &newSong);
    scenes.Step(0.25);
    EXPECT_NEAR(first->volume(), 0.3f, 0.02f);
    // The old track fades down from the new target of 0.6, not from its own volume of 1, which
    // would give 0.5 halfway.
    EXPECT_NEAR(second->volume(), 0.3f, 0.02f);
    scenes.Step(0.35);
    EXPECT_FLOAT_EQ(first->volume(), 0.6f);
    EXPECT_FLOAT_EQ(second->volume(), 0.0f);
    EXPECT_FALSE(second->isPlaying());
    EXPECT_TRUE(first->isPlaying());
}

}  // namespace
