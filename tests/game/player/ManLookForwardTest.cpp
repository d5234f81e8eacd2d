/*
 * Checks how the stickman's body turns to face the way it runs. The tests set a starting heading,
 * push the joystick, run physics steps and compare headings with DeltaAngle, so passing through 0
 * degrees does not look like a jump. The first group covers the direction, pace and uprightness of
 * the turn, and the parameterised group covers the states in which the body must not turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/AngleMath.h"
#include "tests/game/player/StickmanFixture.h"

namespace {

constexpr float kDegToRad = 3.1415927f / 180.0f;

class ManLookForwardTest : public test::StickmanFixture {
  protected:
    // Headings run from +z toward +x, so sine gives the joystick's x and cosine its y: 0 degrees
    // is {0, 1} and 90 degrees is {1, 0}.
    void PushToward(float headingDegrees) {
        Push({std::sin(headingDegrees * kDegToRad), std::cos(headingDegrees * kDegToRad)});
    }
    void FaceBody(float headingDegrees) { body->transform().SetEulerAngles({0, headingDegrees, 0}); }
};

TEST_F(ManLookForwardTest, TheBodyTurnsTowardTheRunningHeadingTheShortWayRound) {
    struct Case {
        float from, to;
    };
    const std::vector<Case> cases = {{350, 10}, {10, 350}, {0, 90}, {270, 45}, {200, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        FaceBody(c.from);
        PushToward(c.to);
        // The sign is that of the short way: 350 to 10 gives +20 and turns up through 0, while 200
        // to 100 gives -100 and turns down.
        const float sign = engine::DeltaAngle(c.from, c.to) > 0 ? 1.0f : -1.0f;
        float previous = heading();
        for (int i = 0; i < 50; ++i) {
            Steps(1);
            const float turned = engine::DeltaAngle(previous, heading());
            // Multiplying by the sign makes a turn in the expected direction positive for either
            // case; the small margin allows for rounding once the body has nearly arrived.
            EXPECT_GE(turned * sign, -1e-3f) << "step " << i << " turned the long way or back";
            previous = heading();
        }
        EXPECT_NEAR(engine::DeltaAngle(heading(), c.to), 0.0f, 0.5f);
    }
}

TEST_F(ManLookForwardTest, TheTurnTakesAboutTheSmoothingTimeAndLeavesNoTiltOrRoll) {
    body->transform().SetEulerAngles({20, 0, 15});
    PushToward(90);
    Steps(1);
    // Tilt and roll must be gone after a single step, while the heading only begins to move.
    EXPECT_FLOAT_EQ(body->transform().eulerAngles().x, 0.0f);
    EXPECT_FLOAT_EQ(body->transform().eulerAngles().z, 0.0f);
    const float early = heading();
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 45.0f) << "a critically damped turn starts gently";
    Steps(24);  // half a second: five smoothing times
    EXPECT_NEAR(heading(), 90.0f, 5.0f);
}

TEST_F(ManLookForwardTest, SomeoneElseBowledToTheFloorDoesNotStopTheTurn) {
    bus->BowlBall_Kill(&rt.scene()->CreateObject("Bot"));
    PushToward(90);
    Steps(10);
    EXPECT_GT(heading(), 10.0f);
}

// Each case blocks turning, then the joystick is pushed toward 90 degrees (unless the case is the rest).
struct BlockedCase {
    const char* name;
    // A plain function pointer, so the lambdas in the cases can't capture anything and reach the
    // fixture only through its public members.
    void (*block)(test::StickmanFixture&);
    glm::vec2 joystick;
};
void PrintTo(const BlockedCase& c, std::ostream* os) {
    *os << c.name;
}

class ManLookForwardBlockedTest : public test::StickmanFixture, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(ManLookForwardBlockedTest, TheBodyKeepsItsHeading) {
    body->transform().SetEulerAngles({0, 30, 0});
    // One step toward 90 degrees first sets a turn going from 30, so the test also proves that a
    // block stops a turn under way. The heading to keep is read after that step.
    Push({1, 0});
    Steps(1);
    const float before = heading();
    GetParam().block(*this);
    // The blocked cases push {0, -1}, a heading of 180 degrees, so a body that still turned would
    // show it clearly within ten steps. For the rest case the zero push itself is what holds the
    // heading.
    Push(GetParam().joystick);
    Steps(10);
    EXPECT_NEAR(heading(), before, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManLookForwardBlockedTest,
    ::testing::Values(
        BlockedCase{"BowledToTheFloor", [](test::StickmanFixture& f) { f.bus->BowlBall_Kill(f.man); }, {0, -1}},
        BlockedCase{"Stunned", [](test::StickmanFixture& f) { f.bus->PlayerStunned(true); }, {0, -1}},
        BlockedCase{"Airborne",
                    [](test::StickmanFixture& f) {
                        f.man->transform().SetPosition({0, 1, 0});
                    },
                    {0, -1}},
        BlockedCase{"JoystickAtRest", [](test::StickmanFixture&) {}, {0, 0}}),
    [](const ::testing::TestParamInfo<BlockedCase>& info) { return std::string(info.param.name); });

}  // namespace
