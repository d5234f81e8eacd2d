/*
 * Checks the vector and rotation helpers against hand-worked values. Angles are in degrees, with
 * +z forward, +x right and +y up. Rotations are mostly compared by where they send the axes or by
 * a quaternion dot product, since different angles can describe one rotation. Exact equality is
 * kept for results that must land on a value, such as a finished move or a zero vector.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/core/VectorMath.h"

namespace {

using namespace engine;

// Angle checks pass a wider tolerance: floats near 360 are coarser, and converting to a quaternion
// and back adds error.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two quaternions that rotate alike (q and -q are the same rotation).
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    // For unit quaternions this is the cosine of half the angle between them, so the tolerance
    // lets rotations about half a degree apart pass.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

TEST(SafeNormalizeTest, UnitLengthOrZero) {
    ExpectNear(SafeNormalize({3, 0, 4}), {0.6f, 0, 0.8f});
    ExpectNear(SafeNormalize({0, -2, 0}), {0, -1, 0});
    // Squaring 1e-30 underflows to zero in a float, so dividing by the length would not give a
    // finite result. The middle vector has a length above zero but is still treated as zero.
    for (const glm::vec3 tiny : {glm::vec3(0.0f), glm::vec3(1e-7f, 0, -1e-7f), glm::vec3(1e-30f)}) {
        const glm::vec3 n = SafeNormalize(tiny);
        EXPECT_EQ(n, glm::vec3(0.0f));
    }
}

TEST(MoveTowardsTest, StepsByAtMostMaxDeltaAndLandsExactly) {
    ExpectNear(MoveTowards(glm::vec3(0.0f), glm::vec3(10, 0, 0), 3.0f), {3, 0, 0});
    // The distance is exactly 3, the same as the step, so the target itself must come back.
    EXPECT_EQ(MoveTowards(glm::vec3(0.0f), glm::vec3(1, 2, 2), 3.0f), glm::vec3(1, 2, 2));
    // Distance and step are both zero here; dividing by the distance would give NaN.
    EXPECT_EQ(MoveTowards(glm::vec3(0.3f, 0.1f, 0.7f), glm::vec3(0.3f, 0.1f, 0.7f), 0.0f), glm::vec3(0.3f, 0.1f, 0.7f));
    struct Case {
        float from, to, maxDelta, expected;
    };
    // The step is a size without sign: 10 towards 0 by 3 gives 7, and 0 towards 2 by 3 stops at 2.
    for (const Case c :
         {Case{0, 10, 3, 3}, Case{10, 0, 3, 7}, Case{0, 2, 3, 2}, Case{-1, -5, 1.5f, -2.5f}, Case{4, 4, 0, 4}}) {
        EXPECT_FLOAT_EQ(MoveTowards(c.from, c.to, c.maxDelta), c.expected) << c.from << " -> " << c.to;
    }
}

TEST(LerpTest, ClampsT) {
    EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Clamp01(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Clamp01(7.0f), 1.0f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 6.0f, 0.25f), 3.0f);
    // Unclamped, t = 2 would give 10 and t = -1 would give -2.
    EXPECT_FLOAT_EQ(Lerp(2.0f, 6.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 6.0f, -1.0f), 2.0f);
    ExpectNear(Lerp(glm::vec3(0.0f), glm::vec3(2, 4, 8), 0.5f), {1, 2, 4});
    EXPECT_EQ(Lerp(glm::vec4(0.0f), glm::vec4(1.0f), 3.0f), glm::vec4(1.0f));
}

TEST(EulerTest, AxesTurnTheWayTheWorldIsLaidOut) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 right;
    };
    // The last case fixes the order of turns: pitch first sends forward to -y, which yaw then
    // leaves alone. With yaw first, forward would end at +x.
    for (const Case c : {Case{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},    // yaw right
                         Case{{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},    // positive pitch looks down
                         Case{{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},     // roll lifts the right side
                         Case{{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}},  // turned around
                         Case{{90, 90, 0}, {0, -1, 0}, {0, 0, -1}}}) {
        const glm::quat q = EulerToQuat(c.euler);
        SCOPED_TRACE(::testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Forward(q), c.forward);
        ExpectNear(Right(q), c.right);
        // Up needs no column in the table, as forward cross right gives it: z cross x is y.
        ExpectNear(Up(q), glm::cross(c.forward, c.right));
    }
}

TEST(EulerTest, RollPitchYawComposeAsYawTimesPitchTimesRoll) {
    const glm::vec3 e(20, 30, 40);
    // The rightmost factor acts first, so roll comes before pitch and pitch before yaw. Three
    // different angles other than zero make a swapped order show.
    ExpectSameRotation(EulerToQuat(e), EulerToQuat({0, e.y, 0}) * EulerToQuat({e.x, 0, 0}) * EulerToQuat({0, 0, e.z}));
}

TEST(EulerTest, RoundTripsAwayFromGimbalLock) {
    // The pitches stay within 90 degrees of level, written as 0 to 90 or 270 to 360. A pitch of
    // 135 would come back as another triple for the same rotation, (45, 180, 180).
    for (const glm::vec3 e :
         {glm::vec3(0, 0, 0), glm::vec3(10, 20, 30), glm::vec3(45, 135, 225), glm::vec3(300, 359, 1),
          glm::vec3(80, 270, 90), glm::vec3(280, 10, 350), glm::vec3(0, 180, 0), glm::vec3(89, 45, 10)}) {
        SCOPED_TRACE(::testing::Message() << e.x << "," << e.y << "," << e.z);
        const glm::vec3 back = QuatToEuler(EulerToQuat(e));
        ExpectNear(back, e, 1e-2f);
        ExpectSameRotation(EulerToQuat(back), EulerToQuat(e));
    }
}

TEST(EulerTest, ReadsBackInZeroTo360) {
    ExpectNear(QuatToEuler(EulerToQuat({-30, -90, -45})), {330, 270, 315}, 1e-2f);
    // A hair below zero must not round up to 360.
    for (const glm::vec3 e : {glm::vec3(-1e-6f, 0, 0), glm::vec3(0, -1e-6f, 0), glm::vec3(0, 0, -1e-6f)}) {
        // Adding 360 to -1e-6 in floats gives exactly 360, since neighbouring floats there are
        // about 3e-5 apart.
        const glm::vec3 back = QuatToEuler(EulerToQuat(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(EulerTest, GimbalLockKeepsTheRotation) {
    for (const glm::vec3 e : {glm::vec3(90, 30, 20), glm::vec3(270, 100, 50)}) {
        SCOPED_TRACE(::testing::Message() << e.x << "," << e.y << "," << e.z);
        const glm::vec3 back = QuatToEuler(EulerToQuat(e));
        // With pitch straight up or down, yaw and roll turn about the same line, so roll is read
        // as 0 and yaw takes both. (90, 30, 20) becomes (90, 10, 0), and (270, 100, 50) becomes
        // (270, 150, 0).
        EXPECT_EQ(back.z, 0.0f);
        ExpectSameRotation(EulerToQuat(back), EulerToQuat(e));
    }
}

TEST(LookRotationTest, TurnsPlusZOntoForwardWithUpKept) {
    for (const glm::vec3 f : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(1, -1, 1), glm::vec3(-2, 0.5f, 3)}) {
        SCOPED_TRACE(::testing::Message() << f.x << "," << f.y << "," << f.z);
        const glm::quat q = LookRotation(f);
        ExpectNear(Forward(q), glm::normalize(f));
        EXPECT_NEAR(Right(q).y, 0.0f, 1e-5f);  // no roll: the right axis stays level
        EXPECT_GT(Up(q).y, 0.0f);
    }
    ExpectSameRotation(LookRotation({1, 0, 0}), EulerToQuat({0, 90, 0}));
    ExpectSameRotation(LookRotation({0, -1, 1}), EulerToQuat({45, 0, 0}));
}

TEST(LookRotationTest, DegenerateInputsStayFinite) {
    ExpectSameRotation(LookRotation(glm::vec3(0.0f)), glm::quat(1, 0, 0, 0));
    // Straight up and down are parallel to the usual up direction, so their cross product gives no
    // right axis. Only forward is checked, as the roll is open.
    for (const glm::vec3 f : {glm::vec3(0, 1, 0), glm::vec3(0, -3, 0)}) {
        const glm::quat q = LookRotation(f);
        ExpectNear(Forward(q), glm::normalize(f));
    }
    // An up direction at right angles to forward can be kept exactly.
    const glm::quat custom = LookRotation({0, 0, 1}, {1, 0, 0});
    ExpectNear(Up(custom), {1, 0, 0});
}

}  // namespace
