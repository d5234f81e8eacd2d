#include <gtest/gtest.h>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/audio/AudioSources_Pool.h"
#include "tests/engine/audio/AudioSceneFixture.h"
#include "tests/support/FrameStepper.h"

namespace {

// The shipped first level, run headless as `sim` runs it: the player's footsteps sound through the pool, with
// no sound device anywhere.
TEST(FootstepSoundTest, RunningAcrossAnOpenArenaSoundsFootsteps) {
    const bool logWasOn = engine::Log::Enabled();  // the level's settings switch the log off
    app::Game::RegisterComponents();
    app::Game game(STICKBLAST_ASSET_DIR);
    game.audio().StartRecording();
    engine::Runtime runtime(7);
    game.Install(runtime);
    runtime.LoadScene(STICKBLAST_TEST_DIR "/data/walk_arena.json");
    runtime.input().joystick = {0.0f, 1.0f};
    runtime.input().joystickHeld = true;
    test::StepFrames(runtime, 60);
    EXPECT_FALSE(game.audio().deviceOpen());
    EXPECT_GE(AudioSources_Pool::Instance()->sourceCount(), 1u);
    // One step every 0.3 s of running.
    EXPECT_EQ(test::AudioSceneFixture::Onsets(game.audio().recording(), 2400), 3);
    engine::Log::SetEnabled(logWasOn);
}

}  // namespace
