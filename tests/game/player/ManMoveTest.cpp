/*
 * Checks the stickman's movement from joystick to position: running, the start and end of the
 * match, the speed rune, footstep timing and the variant that drives a rigid body. A test pushes
 * the joystick or raises a bus event, runs fixed steps of 0.02 s and compares position, direction
 * and timers with values worked out from kSpeed and kStep. The joystick keeps its last push until
 * a test changes it, and several tests depend on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/game/player/StickmanFixture.h"

namespace {

using ManMoveTest = test::StickmanFixture;

// --- Running
// -------------------------------------------------------------------------------------------------

TEST_F(ManMoveTest, AnyPushRunsAtFullSpeedAlongTheFixedWorldAxes) {
    struct Case {
        glm::vec2 joystick;
        glm::vec3 direction;
    };
    // The length of each part of a unit diagonal, about 0.707. A push of {0.3, 0.3} must give this
    // direction at full speed, so the strength of the push has no effect.
    const float d = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {{0.05f, 0}, {1, 0, 0}}, {{0, -0.1f}, {0, 0, -1}}, {{0.3f, 0.3f}, {d, 0, d}},
        {{-1, 1}, {-d, 0, d}},   {{0, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "joystick " << c.joystick.x << "," << c.joystick.y);
        // The stickman runs on from one case to the next, so each case measures only its own step.
        const glm::vec3 before = position();
        Push(c.joystick);
        Steps(1);
        const glm::vec3 moved = position() - before;
        EXPECT_NEAR(moved.x, c.direction.x * kSpeed * kStep, 1e-5f);
        EXPECT_NEAR(moved.y, 0.0f, 1e-6f);
        EXPECT_NEAR(moved.z, c.direction.z * kSpeed * kStep, 1e-5f);
        EXPECT_NEAR(move->curSpeed, kSpeed, 1e-6f);
    }
}

TEST_F(ManMoveTest, ARestingJoystickLeavesTheStickmanWhereItIsWithNoDirection) {
    Steps(10);
    EXPECT_EQ(position(), glm::vec3(0));
    EXPECT_EQ(move->direction, glm::vec3(0));
    EXPECT_EQ(GameStarts(), 0);
}

// --- Start of the match
// --------------------------------------------------------------------------------------

TEST_F(ManMoveTest, AnAirbornePushNeitherMovesNorStartsTheMatchTheFirstGroundedOneDoesOnce) {
    man->transform().SetPosition({0, 0.5f, 0});
    Push({1, 0});
    Steps(5);
    EXPECT_TRUE(move->walkBlocked);
    EXPECT_FALSE(move->startGame);
    EXPECT_EQ(position(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(GameStarts(), 0);

    // A height of 0.05 still counts as grounded while 0.5 does not. The push from before is still
    // held, so landing alone is enough to start the match.
    man->transform().SetPosition({0, 0.05f, 0});
    Steps(1);
    EXPECT_FALSE(move->walkBlocked);
    EXPECT_TRUE(move->startGame);
    EXPECT_EQ(GameStarts(), 1);
    Steps(30);
    EXPECT_EQ(GameStarts(), 1);
}

TEST_F(ManMoveTest, AStunnedPushDoesNotStartTheMatchThePushAfterTheStunDoes) {
    bus->PlayerStunned(true);
    Push({0, 1});
    Steps(5);
    EXPECT_EQ(position(), glm::vec3(0));
    EXPECT_EQ(GameStarts(), 0);

    bus->PlayerStunned(false);
    // The push made during the stun is still held, so the first free step both moves the stickman
    // and starts the match.
    Steps(1);
    EXPECT_EQ(GameStarts(), 1);
    EXPECT_GT(position().z, 0.0f);
}

// --- End of the match
// ----------------------------------------------------------------------------------------

TEST_F(ManMoveTest, GameOverHidesTheJoystickAndStopsTheStickmanForGood) {
    Push({1, 0});
    Steps(1);
    bus->GameOver();
    EXPECT_FALSE(joyUI->activeSelf());
    const glm::vec3 at = position();
    // The joystick is shown again so that the new push gets through. The check that Vertical() is
    // 1 proves the input arrives, so the stickman stays put because of the match end and not for
    // lack of input.
    joyUI->SetActive(true);
    Push({0, 0});
    Steps(1);
    Push({0, 1});
    Steps(10);
    EXPECT_EQ(joystick->Vertical(), 1.0f);
    EXPECT_EQ(position(), at);
    EXPECT_EQ(move->direction, glm::vec3(1, 0, 0)) << "the last direction is kept";
}

TEST_F(ManMoveTest, WinHidesTheJoystickButLeavesMovementOn) {
    bus->WIN();
    EXPECT_FALSE(joyUI->activeSelf());
    joyUI->SetActive(true);
    Push({0, 0});
    Steps(1);
    Push({1, 0});
    Steps(1);
    EXPECT_NEAR(position().x, kSpeed * kStep, 1e-5f);
}

TEST_F(ManMoveTest, AfterTheCelebrationStartsTheStickmanStandsStillSilentlyButStillReadsTheJoystick) {
    Push({0, 1});
    Steps(5);
    bus->AllHappy();
    const glm::vec3 at = position();
    Push({1, 0});
    Steps(20);
    EXPECT_EQ(position(), at);
    // The direction follows the new push although the position does not, so code that reads
    // direction can't take it as a sign of movement.
    EXPECT_EQ(move->direction, glm::vec3(1, 0, 0));
    // Five running steps had built up 0.1 s of footstep time, which must be cleared and not merely
    // paused.
    EXPECT_EQ(move->GetSoundTimer(), 0.0f);
}

// --- Speed rune
// ----------------------------------------------------------------------------------------------

TEST_F(ManMoveTest, TwoFiveSecondRunesOneSecondApartLeaveNineSecondsAtTheSecondRunesBonus) {
    bus->RuneSpeed(man, 0.5f, 5.0f);
    Steps(50);
    // The rune's time runs down even while the stickman stands: 50 steps take 1 s off the 5.
    EXPECT_NEAR(move->GetMovSpdTimer(), 4.0f, 1e-4f);
    bus->RuneSpeed(man, 0.8f, 5.0f);
    // Time adds up but the bonus does not: 4 s left plus 5 s makes 9 s, while the bonus becomes
    // 0.8 and not 1.3.
    EXPECT_NEAR(move->GetMovSpdTimer(), 9.0f, 1e-4f);
    EXPECT_FLOAT_EQ(move->movSpdBonus, 0.8f);

    Push({0, 1});
    Steps(1);
    EXPECT_NEAR(position().z, kSpeed * 1.8f * kStep, 1e-5f);
    EXPECT_TRUE(trail->emitting());
    EXPECT_TRUE(trailObject->activeSelf()) << "the trail object is shown on the first frame";

    // These steps bring the total since the second rune to 441, or 8.82 s, just short of the 9 s.
    // The 20 after them make 9.22 s, when the bonus and the trail must be off.
    Steps(440);
    EXPECT_FLOAT_EQ(move->movSpdBonus, 0.8f);
    Steps(20);
    EXPECT_EQ(move->movSpdBonus, 0.0f);
    EXPECT_FALSE(trail->emitting());
}

TEST_F(ManMoveTest, ASpeedRuneForSomeoneElseChangesNothing) {
    engine::SceneObject& bot = rt.scene()->CreateObject("Bot");
    bus->RuneSpeed(&bot, 0.5f, 5.0f);
    EXPECT_EQ(move->GetMovSpdTimer(), 0.0f);
    EXPECT_EQ(move->movSpdBonus, 0.0f);
}

TEST_F(ManMoveTest, StunFreezesTheRuneTimerAndItResumesAfterwards) {
    bus->RuneSpeed(man, 0.5f, 5.0f);
    Steps(10);
    EXPECT_NEAR(move->GetMovSpdTimer(), 4.8f, 1e-4f);
    bus->PlayerStunned(true);
    // Two seconds of stun take nothing from the timer, so ten steps on either side give 4.8 and
    // then 4.6.
    Steps(100);
    EXPECT_NEAR(move->GetMovSpdTimer(), 4.8f, 1e-4f);
    bus->PlayerStunned(false);
    Steps(10);
    EXPECT_NEAR(move->GetMovSpdTimer(), 4.6f, 1e-4f);
}

// --- Footsteps
// -----------------------------------------------------------------------------------------------

// 0.02 s steps: the running time first passes 0.3 s on the 16th step (0.32 s), where the count restarts.
TEST_F(ManMoveTest, TheFootstepTimerRestartsEachTimeRunningPassesFreqSoundAndWhenTheStickmanStops) {
    Push({1, 0});
    std::vector<int> restarts;
    for (int step = 1; step <= 40; ++step) {
        const float before = move->GetSoundTimer();
        Steps(1);
        // A timer lower than before the step can only mean a restart, as running otherwise makes
        // it grow.
        if (move->GetSoundTimer() < before) restarts.push_back(step);
        EXPECT_LE(move->GetSoundTimer(), move->freqSound);
    }
    // Fifteen steps reach 0.30 s without passing it, so the 16th restarts the count at zero and
    // the 32nd does so again. The eight steps left over give the 0.16 s checked next.
    EXPECT_EQ(restarts, (std::vector<int>{16, 32}));
    EXPECT_NEAR(move->GetSoundTimer(), 8 * kStep, 1e-5f);

    Push({0, 0});
    Steps(1);
    EXPECT_EQ(move->GetSoundTimer(), 0.0f);
}

TEST_F(ManMoveTest, WithoutAFootstepSoundNoFootstepTimeIsCounted) {
    move->footSound = nullptr;
    Push({1, 0});
    Steps(10);
    EXPECT_EQ(move->GetSoundTimer(), 0.0f);
}

// --- Moving through the rigid body
// --------------------------------------------------------------------------

TEST_F(ManMoveTest, WithUseRbMoveEachStepAddsTheRunToTheBodysVelocity) {
    man->AddComponent<engine::SphereCollider>();
    auto& rb = man->AddComponent<engine::RigidBody>();
    // Gravity is off so that the velocity holds nothing but what the movement adds.
    rb.SetUseGravity(false);
    move->rb = &rb;
    move->useRbMove = true;
    Push({0, 1});
    Steps(3);
    // The run is added on each step and does not replace the velocity, so three steps give three
    // times kSpeed * kStep.
    EXPECT_NEAR(rb.velocity().z, 3 * kSpeed * kStep, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-6f);
    EXPECT_GT(position().z, 0.0f) << "the body carries the stickman";
}

}  // namespace
