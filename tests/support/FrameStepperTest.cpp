/*
 * Checks the stepping helpers against the runtime's own counters, which run on through a test, so
 * a later expected count includes the frames before it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/support/FrameStepper.h"

namespace {

class FrameStepperTest : public ::testing::Test {
  protected:
    // Declared before the scene, whose initializer uses it.
    engine::Runtime runtime;
    engine::Scene& scene = runtime.AdoptScene(std::make_unique<engine::Scene>(runtime, "steps"));
};

TEST_F(FrameStepperTest, SecondsRunTheNearestWholeFramesOfTheHeadlessLength) {
    test::StepSeconds(runtime, 0.5);
    EXPECT_EQ(runtime.time().frameCount, 30u);
    // 0.02 s is 1.2 frames, which rounds to 1, and 30 + 1 = 31.
    test::StepSeconds(runtime, 0.02);  // nearer one frame than two
    EXPECT_EQ(runtime.time().frameCount, 31u);
    EXPECT_NEAR(runtime.time().time, 31 * test::kFrame, 1e-9);
}

TEST_F(FrameStepperTest, PhysicsStepsCountStepsNotFrames) {
    test::StepPhysics(runtime, 5);
    EXPECT_EQ(runtime.time().physicsStepCount, 5u);
    EXPECT_EQ(runtime.time().frameCount, 6u) << "one frame in six has no step";
}

TEST_F(FrameStepperTest, StepUntilStopsOnTheFrameItsConditionHoldsAndGivesUpAfterItsTime) {
    // The condition is tested after each frame, so this stops on frame 7; the 0.5 s that never
    // succeed add 30 frames, giving 37.
    EXPECT_TRUE(test::StepUntil(runtime, 1.0, [&] { return runtime.time().frameCount == 7; }));
    EXPECT_EQ(runtime.time().frameCount, 7u);
    EXPECT_FALSE(test::StepUntil(runtime, 0.5, [] { return false; }));
    EXPECT_EQ(runtime.time().frameCount, 37u);
}

}  // namespace
