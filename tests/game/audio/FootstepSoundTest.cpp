#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/audio/AudioSources_Pool.h"
#include "tests/engine/audio/AudioSceneFixture.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LoadedLevel.h"

namespace {

// The shipped first level, run headless as `sim` runs it: the player's footsteps sound through the pool, with
// no sound device anywhere.
TEST(FootstepSoundTest, RunningAcrossAnOpenArenaSoundsFootsteps) {
    const bool logWasOn = engine::Log::Enabled();  // the level's settings switch the log off
    test::LoadedLevel level(7);
    level.game().audio().StartRecording();
    level.Load(STICKBLAST_TEST_DIR "/data/walk_arena.json");
    level.runtime().input().joystick = {0.0f, 1.0f};
    level.runtime().input().joystickHeld = true;
    test::StepFrames(level.runtime(), 60);
    EXPECT_FALSE(level.game().audio().deviceOpen());
    EXPECT_GE(AudioSources_Pool::Instance()->sourceCount(), 1u);
    // One step every 0.3 s of running.
    EXPECT_EQ(test::AudioSceneFixture::Onsets(level.game().audio().recording(), 2400), 3);
    engine::Log::SetEnabled(logWasOn);
}

}  // namespace
