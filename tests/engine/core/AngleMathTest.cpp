/*
 * Pins down the angle helpers, all in degrees, with tables of inputs and hand-worked results.
 * Repeat and DeltaAngle are tested for wrapping and for the sign of the turn. SmoothDampAngle is
 * stepped with a velocity that the caller keeps and passes back in by reference, and is tested
 * over a whole turn, for single steps and at its limits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/AngleMath.h"
#include "tests/support/FrameStepper.h"

namespace {

using engine::DeltaAngle;
using engine::HeadingDegrees;
using engine::Repeat;
using engine::SmoothDampAngle;

TEST(AngleRepeatTest, WrapsIntoZeroToLength) {
    struct Case {
        float t, length, expected;
    };
    // Negative input wraps up from the top, so -0.5 in 2 gives 1.5, and a length of zero yields 0
    // instead of a division by zero.
    for (const Case c :
         {Case{370.0f, 360.0f, 10.0f}, Case{-10.0f, 360.0f, 350.0f}, Case{720.0f, 360.0f, 0.0f},
          Case{-360.0f, 360.0f, 0.0f}, Case{5.5f, 2.0f, 1.5f}, Case{-0.5f, 2.0f, 1.5f}, Case{3.0f, 0.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(Repeat(c.t, c.length), c.expected) << c.t << " in " << c.length;
    }
}

TEST(AngleRepeatTest, TinyNegativeNeverReadsAsLength) {
    // Adding 360 to -1e-6 rounds to exactly 360 in a float, so plain wrapping would return the
    // length itself, outside the half-open range.
    const float wrapped = Repeat(-1e-6f, 360.0f);
    EXPECT_GE(wrapped, 0.0f);
    EXPECT_LT(wrapped, 360.0f);
}

TEST(AngleDeltaTest, ShortestSignedTurn) {
    struct Case {
        float from, to, expected;
    };
    // Results lie above -180 and up to 180. A half turn counts as +180 whichever way it is asked
    // for, while 181 becomes -179.
    for (const Case c :
         {Case{0.0f, 90.0f, 90.0f}, Case{90.0f, 0.0f, -90.0f}, Case{350.0f, 10.0f, 20.0f}, Case{10.0f, 350.0f, -20.0f},
          Case{0.0f, 180.0f, 180.0f}, Case{180.0f, 0.0f, 180.0f}, Case{0.0f, 181.0f, -179.0f},
          Case{-720.0f, 45.0f, 45.0f}, Case{30.0f, 30.0f, 0.0f}, Case{0.0f, -180.0f, 180.0f}}) {
        EXPECT_FLOAT_EQ(DeltaAngle(c.from, c.to), c.expected) << c.from << " -> " << c.to;
    }
}

TEST(AngleSmoothDampTest, CrossingNorthGoesTheShortWay) {
    // From 350 the goal of 10 is 20 degrees ahead, so the angle climbs towards 370 and is fed back
    // in unwrapped.
    float velocity = 0.0f;
    float angle = 350.0f;
    float previous = angle;
    for (int i = 0; i < 300; ++i) {
        angle = SmoothDampAngle(angle, 10.0f, velocity, 0.2f, static_cast<float>(test::kFrame));
        ASSERT_GE(angle, previous) << "step " << i;  // always turning up through 360, never back down
        ASSERT_LE(angle, 370.0f) << "step " << i;    // never past the goal; the result is not wrapped
        previous = angle;
    }
    EXPECT_NEAR(angle, 370.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(AngleSmoothDampTest, MatchesTheDampingFormulaForOneStep) {
    // current 0, target 90, smoothTime 0.5, dt 0.1: omega 4, x 0.4, change -90, temp -36.
    const float decay = 1.0f / (1.0f + 0.4f + 0.48f * 0.16f + 0.235f * 0.064f);
    float velocity = 0.0f;
    const float out = SmoothDampAngle(0.0f, 90.0f, velocity, 0.5f, 0.1f);
    // temp is (velocity + omega * change) * dt = (0 + 4 * -90) * 0.1 = -36, and the result is the
    // goal plus (change + temp) * decay.
    EXPECT_FLOAT_EQ(out, 90.0f + (-90.0f - 36.0f) * decay);
    // The new velocity is (velocity - omega * temp) * decay, here (0 + 4 * 36) * decay.
    EXPECT_FLOAT_EQ(velocity, 144.0f * decay);
}

TEST(AngleSmoothDampTest, OvershootLandsOnTheGoalAndStops) {
    // Fast towards the goal with a long step: the damped step would pass 10, so it stops there instead.
    float velocity = 1000.0f;
    EXPECT_EQ(SmoothDampAngle(0.0f, 10.0f, velocity, 0.1f, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = -1000.0f;
    // 370 is the same heading as 10, so the turn from 20 is -10 and the stop lands on 10, not 370.
    EXPECT_EQ(SmoothDampAngle(20.0f, 370.0f, velocity, 0.1f, 0.1f), 10.0f) << "the goal is the short way round";
    EXPECT_EQ(velocity, 0.0f);
}

TEST(AngleSmoothDampTest, MaxSpeedCapsTheChange) {
    // The change is capped at maxSpeed * smoothTime = 10 degrees from the current angle.
    float capped = 0.0f;
    float free = 0.0f;
    const float slow = SmoothDampAngle(0.0f, 170.0f, capped, 0.5f, 0.1f, 20.0f);
    const float fast = SmoothDampAngle(0.0f, 170.0f, free, 0.5f, 0.1f);
    EXPECT_LT(slow, fast);
    const float decay = 1.0f / (1.0f + 0.4f + 0.48f * 0.16f + 0.235f * 0.064f);
    // With the change held to -10, the step works towards 10 instead of 170: temp is 4 * -10 * 0.1
    // = -4.
    EXPECT_FLOAT_EQ(slow, 10.0f + (-10.0f - 4.0f) * decay);
}

TEST(AngleSmoothDampTest, ZeroTimeStepStaysPutWithoutNaN) {
    // A velocity worked out as distance over time would be 0 / 0 here, and a NaN would spread into
    // each later step.
    float velocity = 30.0f;
    EXPECT_FLOAT_EQ(SmoothDampAngle(40.0f, 80.0f, velocity, 0.3f, 0.0f), 40.0f);
    EXPECT_FALSE(std::isnan(velocity));
    velocity = 0.0f;
    EXPECT_FLOAT_EQ(SmoothDampAngle(80.0f, 80.0f, velocity, 0.3f, 0.0f), 80.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(AngleHeadingTest, AtanOfXOverZInDegrees) {
    struct Case {
        glm::vec3 dir;
        float expected;
    };
    // Height plays no part, so {1, 5, 1} is 45. A direction with no horizontal part must read as
    // 0, even with negative zeros, for which atan2 alone gives -180 degrees.
    for (const Case c :
         {Case{{0, 0, 1}, 0.0f}, Case{{1, 0, 0}, 90.0f}, Case{{-1, 0, 0}, -90.0f}, Case{{0, 0, -1}, 180.0f},
          Case{{1, 5, 1}, 45.0f}, Case{{0, 3, 0}, 0.0f}, Case{{-0.0f, 0, -0.0f}, 0.0f}}) {
        EXPECT_NEAR(HeadingDegrees(c.dir), c.expected, 1e-4f) << c.dir.x << "," << c.dir.y << "," << c.dir.z;
    }
}

}  // namespace
