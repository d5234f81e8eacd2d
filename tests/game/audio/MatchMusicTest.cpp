/*
 * Loads a level with an event bus and a music component, then follows the manager's two music
 * sources. The match track fades in on the active source when the scene starts, and the game over
 * event moves the music to the other one by a crossfade.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/BuiltinAudioAssets.h"
#include "game/core/EventManager.h"
#include "game/core/RegisterCore.h"
#include "tests/game/audio/AudioGameFixture.h"

namespace {

// A level's music: the match track, crossfading to the results track at game over.
class MatchMusicTest : public test::AudioGameFixture {
  protected:
    void SetUp() override {
        RegisterCoreComponents();
        LoadAudioScene(R"(, {"name": "Bus", "components": [{"type": "EventManager"}]},
            {"name": "Music", "components": [{"type": "MatchMusic", "matchTrack": "music_level",
             "resultsTrack": "music_menu", "volume": 0.6, "fadeInTime": 0.5, "crossFadeTime": 1}]})");
        match = Clip("music_level");
        results = Clip("music_menu");
    }
    // Hides the fixture's Clip, which makes constant clips from a length. This one looks up a
    // built-in clip by name and gives null if the asset is not an audio clip.
    static engine::AudioClip* Clip(const char* name) {
        return dynamic_cast<engine::AudioClip*>(engine::BuiltinAudioAssets::Lookup(name));
    }
    engine::AudioClip* match = nullptr;
    engine::AudioClip* results = nullptr;
};

TEST_F(MatchMusicTest, TheMatchTrackFadesInWhenTheSceneStarts) {
    engine::AudioSource* active = manager->GetMusicSource2();  // the active one until the first crossfade
    EXPECT_EQ(active->clip(), match);
    EXPECT_TRUE(active->isPlaying());
    // Only the first moments of the 0.5 s fade have passed, so the volume is still near zero.
    EXPECT_LT(active->volume(), 0.1f);
    scenes.Step(0.6);
    EXPECT_FLOAT_EQ(active->volume(), 0.6f);
}

TEST_F(MatchMusicTest, GameOverCrossfadesToTheResultsTrackOnceHoweverOftenItComes) {
    scenes.Step(0.6);
    EventManager::Instance()->GameOver();
    engine::AudioSource* results_ = manager->GetMusicSource();
    engine::AudioSource* match_ = manager->GetMusicSource2();
    EXPECT_EQ(results_->clip(), results);
    scenes.Step(0.5);
    EXPECT_NEAR(results_->volume(), 0.3f, 0.03f);
    EXPECT_NEAR(match_->volume(), 0.3f, 0.03f);
    // This comes halfway through the crossfade of one second. A restart would still be running
    // after the 0.6 s below, and a second swap would make the match track active again.
    EventManager::Instance()->GameOver();  // two ends overlapping
    scenes.Step(0.6);
    EXPECT_TRUE(manager->FirstMusicSourceIsActive());
    EXPECT_FLOAT_EQ(results_->volume(), 0.6f);
    EXPECT_FALSE(match_->isPlaying());
    EXPECT_TRUE(results_->isPlaying());
}

}  // namespace
