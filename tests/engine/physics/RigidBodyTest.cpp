/*
 * Rigid bodies are driven through the physics steps, and their velocity, position, sleep state and
 * contacts are compared with hand-computed results. Most tests start from a weightless ball that
 * has already been stepped once, change one thing, step again and read the body back. Three tables
 * feed parameterised tests for force modes, explosion falloff and ways to wake a sleeping crate.
 * The rest cover kinematic bodies, teleports, hiding, repeatability, bad input and bodies that
 * fall out of the arena.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestName.h"

namespace {

using engine::ForceMode;
using engine::RigidBody;
using engine::SceneObject;

// Length of one physics step, 0.02 s; forces and accelerations are multiplied by it to get the
// velocity change expected from a single step.
constexpr float kDt = engine::Time::kFixedStep;

class RigidBodyTest : public test::PhysicsFixture {
  protected:
    // A weightless ball in empty space.
    RigidBody& FreeBall(float mass = 1.0f) {
        SceneObject& ball = Object("Ball", {0.0f, 5.0f, 0.0f});
        Sphere(ball, 0.5f);
        RigidBody& body = Body(ball, false, mass);
        // One step runs before the body is handed over, so the caller's changes act on a body that
        // is already being simulated. With gravity off it is still at y = 5 and at rest.
        Steps(1);
        return body;
    }
};

TEST_F(RigidBodyTest, BallDroppedFromTenUnitsComesToRestOnTheFloorWithOneContact) {
    SceneObject& floor = Floor();
    test::PhysicsLog& floorLog = Log(floor);
    SceneObject& ball = Object("Ball", {0.0f, 10.0f, 0.0f});
    Sphere(ball, 0.5f);
    RigidBody& body = Body(ball);
    test::PhysicsLog& ballLog = Log(ball);

    // The fall of 9.5 units takes about 1.4 s, or 70 steps. The other 180 leave time to settle,
    // and would show up as extra contacts if resting were reported again.
    Steps(250);

    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
    ASSERT_EQ(ballLog.contacts.size(), 1u);
    ASSERT_EQ(floorLog.contacts.size(), 1u);
    const engine::Contact& landing = ballLog.contacts[0];
    EXPECT_EQ(landing.other, &floor);
    // The normal is given from the hearer's side: it points up for the ball and down for the
    // floor.
    EXPECT_NEAR(landing.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(glm::length(glm::vec2(landing.point.x, landing.point.z)), 0.0f, 1e-3f);
    EXPECT_NEAR(landing.point.y, 0.0f, 0.3f);       // the step that finds the touch may already overlap
    EXPECT_LT(landing.relativeVelocity.y, -12.0f);  // about sqrt(2 g 9.5) = 13.7 downwards
    EXPECT_EQ(floorLog.contacts[0].other, &ball);
    EXPECT_NEAR(floorLog.contacts[0].normal.y, -1.0f, 1e-3f);
}

// Indexed by the numeric value of ForceMode, so the order here has to follow the enum.
constexpr const char* kModeNames[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};

struct ForceCase {
    ForceMode mode;
    float mass;
    glm::vec3 force;
    // The change in velocity after exactly one step, not a speed or a force.
    glm::vec3 expectedChange;
};
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << kModeNames[static_cast<int>(c.mode)] << ", mass " << c.mass;
}

class AddForceTest : public RigidBodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(AddForceTest, ChangesVelocityByTheModesDeltaInOneStepOnly) {
    const ForceCase& c = GetParam();
    RigidBody& body = FreeBall(c.mass);
    // The starting speed shows that the force is added to the velocity and does not replace it.
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    body.AddForce(c.force, c.mode);
    Steps(1);
    const glm::vec3 after = body.velocity();
    EXPECT_NEAR(after.x, 1.0f + c.expectedChange.x, 1e-4f);
    EXPECT_NEAR(after.y, c.expectedChange.y, 1e-4f);
    EXPECT_NEAR(after.z, c.expectedChange.z, 1e-4f);
    // A force lasts for one step only. If it were not cleared, this second step would add the same
    // change again.
    Steps(1);
    EXPECT_NEAR(glm::length(body.velocity() - after), 0.0f, 1e-5f);
}

// For a mass of 2 and an x force of 10, Force gives 10 / 2 * 0.02 = 0.1, Acceleration 10 * 0.02 =
// 0.2, Impulse 10 / 2 = 5 and VelocityChange 10. Only Force and Impulse divide by the mass, and
// only Force and Acceleration scale with the step.
INSTANTIATE_TEST_SUITE_P(
    RigidBodyForceModes, AddForceTest,
    ::testing::Values(
        ForceCase{ForceMode::Force, 2.0f, {10.0f, 0.0f, -4.0f}, glm::vec3(10.0f, 0.0f, -4.0f) / 2.0f * kDt},
        ForceCase{ForceMode::Acceleration, 2.0f, {10.0f, 0.0f, -4.0f}, glm::vec3(10.0f, 0.0f, -4.0f) * kDt},
        ForceCase{ForceMode::Impulse, 2.0f, {10.0f, 0.0f, -4.0f}, glm::vec3(5.0f, 0.0f, -2.0f)},
        ForceCase{ForceMode::VelocityChange, 2.0f, {10.0f, 0.0f, -4.0f}, glm::vec3(10.0f, 0.0f, -4.0f)},
        ForceCase{ForceMode::Force, 0.5f, {0.0f, 3.0f, 0.0f}, glm::vec3(0.0f, 3.0f / 0.5f * kDt, 0.0f)}),
    [](const auto& i) {
        // The mass is part of the name because the Force mode occurs twice, and GoogleTest needs a
        // different name for each case in a suite.
        return std::string(kModeNames[static_cast<int>(i.param.mode)]) + "_mass_" + test::NumberName(i.param.mass);
    });

TEST_F(RigidBodyTest, ForcesAddUpWithinOneStep) {
    RigidBody& body = FreeBall(4.0f);
    body.AddForce({8.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    body.AddForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    body.AddForce({100.0f, 0.0f, 0.0f}, ForceMode::Force);
    Steps(1);
    // The three modes are converted separately before they are summed: 8 / 4 = 2 from the impulse,
    // 1 from the velocity change and 100 / 4 * 0.02 = 0.5 from the force, 3.5 in total.
    EXPECT_NEAR(body.velocity().x, 2.0f + 1.0f + 100.0f / 4.0f * kDt, 1e-4f);
}

struct ExplosionCase {
    float distance;
    float expectedSpeed;
};
void PrintTo(const ExplosionCase& c, std::ostream* os) {
    *os << "at " << c.distance;
}

class ExplosionTest : public RigidBodyTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, StrengthFallsOffLinearlyToZeroAtTheRadius) {
    const ExplosionCase& c = GetParam();
    RigidBody& body = FreeBall(2.0f);
    // The blast sits on the -x side of the ball at the same height, so the push goes along +x and
    // leaves y at zero.
    const glm::vec3 centre = body.transform().position() - glm::vec3(c.distance, 0.0f, 0.0f);
    body.AddExplosionForce(10.0f, centre, 4.0f);  // an impulse: speed = 10 (1 - d / 4) / 2
    Steps(1);
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-5f);
}

// At distance 1 the speed is 10 * (1 - 1/4) / 2 = 3.75. Distance 4 is exactly the radius and 6
// lies beyond it; both must give 0, where the bare formula would pull the body back at 2.5 for
// distance 6.
INSTANTIATE_TEST_SUITE_P(RigidBodyExplosion, ExplosionTest,
                         ::testing::Values(ExplosionCase{1.0f, 3.75f}, ExplosionCase{2.0f, 2.5f},
                                           ExplosionCase{3.0f, 1.25f}, ExplosionCase{4.0f, 0.0f},
                                           ExplosionCase{6.0f, 0.0f}),
                         [](const auto& i) { return "at_" + test::NumberName(i.param.distance); });

TEST_F(RigidBodyTest, ExplosionAtTheBodysCentrePushesUpAndForceModeApplies) {
    RigidBody& body = FreeBall(2.0f);
    // With the centre on the body there is no direction to push along, so up is used, at full
    // strength because the distance is zero. VelocityChange leaves out the mass of 2, so the speed
    // is 10 and not 5.
    body.AddExplosionForce(10.0f, body.transform().position(), 4.0f, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(body.velocity().y, 10.0f, 1e-4f);
}

TEST_F(RigidBodyTest, GravityAndDragActEachStep) {
    RigidBody& body = FreeBall();
    body.SetUseGravity(true);
    body.SetDrag(5.0f);
    body.SetVelocity({10.0f, 0.0f, 0.0f});
    Steps(1);
    // Drag first scales the velocity by 1 - 5 * 0.02, then gravity adds its step.
    EXPECT_NEAR(body.velocity().x, 9.0f, 1e-3f);
    // The full gravity step must remain. Were drag applied after gravity, this value would come
    // out a tenth smaller.
    EXPECT_NEAR(body.velocity().y, -engine::PhysicsSystem::kGravity * kDt, 1e-4f);
}

TEST_F(RigidBodyTest, MovingTheObjectTeleportsTheBodyAndKeepsItsVelocity) {
    RigidBody& body = FreeBall();
    body.SetVelocity({0.0f, 0.0f, 2.0f});
    body.transform().SetPosition({7.0f, 1.0f, 0.0f});
    Steps(1);
    const glm::vec3 p = body.transform().position();
    EXPECT_NEAR(p.x, 7.0f, 1e-4f);
    // The jump itself must not turn into speed: after it the ball moves only by its old velocity,
    // 2 * 0.02 = 0.04 along z.
    EXPECT_NEAR(p.z, 2.0f * kDt, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 2.0f, 1e-4f);
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsObjectAndTurnsDynamicFromWhatCodeSet) {
    RigidBody& body = FreeBall();
    body.SetUseGravity(true);
    body.SetIsKinematic(true);
    // A kinematic body keeps a velocity set by code without moving by it, and the value takes
    // effect once the body turns dynamic below.
    body.SetVelocity({3.0f, 0.0f, 0.0f});
    body.AddForce({0.0f, 100.0f, 0.0f}, ForceMode::VelocityChange);  // ignored: kinematic
    Steps(10);
    EXPECT_NEAR(body.transform().position().y, 5.0f, 1e-5f);
    body.transform().SetPosition({1.0f, 2.0f, 3.0f});
    Steps(1);
    // While kinematic, the body stays exactly where its object was put; neither gravity nor the
    // stored velocity shifts it.
    EXPECT_NEAR(glm::length(body.transform().position() - glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-5f);
    body.SetIsKinematic(false);
    Steps(1);
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-4f);
    // This also shows that the ignored push was not saved up: 100 units/s would have lifted the
    // body by 2 in this step, while gravity alone takes it below its start.
    EXPECT_LT(body.transform().position().y, 2.0f);
}

TEST_F(RigidBodyTest, RotationLocksKeepLockedAxesStill) {
    RigidBody& body = FreeBall();
    body.SetFreezeRotation({true, false, true});
    body.SetAngularVelocity({1.0f, 2.0f, 3.0f});
    body.AddForce({0.0f, 0.0f, 0.0f});
    Steps(5);
    const glm::vec3 w = body.angularVelocity();
    EXPECT_NEAR(w.x, 0.0f, 1e-5f);
    EXPECT_NEAR(w.z, 0.0f, 1e-5f);
    // The free axis started at 2 and may lose a little to damping, but it has to keep turning.
    EXPECT_GT(w.y, 1.5f);
}

TEST_F(RigidBodyTest, VelocitySetRightAfterShowingTakesEffectAndSurvivesHiding) {
    RigidBody& body = FreeBall();
    body.object().SetActive(false);
    body.object().SetActive(true);
    // No step has run since the object was shown again, so the velocity is set on a body that has
    // only just come back. It must still carry the ball 5 * 0.02 = 0.1 in the next step.
    body.SetVelocity({0.0f, 0.0f, 5.0f});
    Steps(1);
    EXPECT_NEAR(body.transform().position().z, 5.0f * kDt, 1e-4f);
    body.object().SetActive(false);
    // The velocity stays readable while the object is hidden and is still there when it is shown
    // again.
    EXPECT_NEAR(body.velocity().z, 5.0f, 1e-5f);
    body.object().SetActive(true);
    EXPECT_NEAR(body.velocity().z, 5.0f, 1e-5f);
}

TEST_F(RigidBodyTest, StaticColliderMovedByCodeIsMovedInTheWorld) {
    SceneObject& wall = Object("Wall", {0.0f, 0.0f, 0.0f});
    Box(wall, glm::vec3(1.0f));
    Steps(1);
    wall.transform().SetPosition({0.0f, 0.0f, 3.0f});
    Steps(1);
    engine::RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, 20.0f, engine::PhysicsLayers::kAll, hit));
    // The near face is now at z = 3 - 0.5 = 2.5, which is 7.5 from the ray's start at -5. A wall
    // left at its old place would give 4.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

// Two runs of the same scene give the same poses, bit for bit.
// A crate at rest on the floor falls asleep; each way of disturbing it must wake it and move it.
struct WakeCase {
    const char* name;
    // Receives the sleeping crate, the floor under it and their scene, and uses only what its case
    // needs. It runs between steps.
    std::function<void(SceneObject& crate, SceneObject& floor, engine::Scene& scene)> disturb;
};
void PrintTo(const WakeCase& c, std::ostream* os) {
    *os << c.name;
}

class SleepTest : public test::PhysicsFixture, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(SleepTest, ACrateAtRestSleepsAndWakesWhenDisturbed) {
    SceneObject& floor = Floor();
    SceneObject& crate = Object("Crate", {0.0f, 0.5f, 0.0f});
    Box(crate, glm::vec3(1.0f));
    RigidBody& body = Body(crate);
    Steps(200);
    // Without this check a crate that never fell asleep would pass the rest of the test and prove
    // nothing about waking.
    ASSERT_TRUE(body.isSleeping());
    const glm::vec3 resting = crate.transform().position();

    GetParam().disturb(crate, floor, *scene);
    // Half a second is enough for each disturbance to move the crate by more than 0.2.
    Steps(25);
    EXPECT_FALSE(body.isSleeping());
    EXPECT_GT(glm::distance(crate.transform().position(), resting), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    RigidBodySleep, SleepTest,
    ::testing::Values(WakeCase{"Impulse",
                               [](SceneObject& c, SceneObject&, engine::Scene&) {
                                   // The crate has a mass of 1, so it starts to slide at 3
                                   // units/s.
                                   c.GetComponent<RigidBody>()->AddForce({3.0f, 0.0f, 0.0f}, ForceMode::Impulse);
                               }},
                      WakeCase{"VelocitySet",
                               [](SceneObject& c, SceneObject&, engine::Scene&) {
                                   c.GetComponent<RigidBody>()->SetVelocity({0.0f, 3.0f, 0.0f});
                               }},
                      WakeCase{"Blast",
                               [](SceneObject& c, SceneObject&, engine::Scene&) {
                                   // The blast is about 1.12 from the crate's centre, so it gives
                                   // roughly 6 * (1 - 1.12 / 4) = 4.3 units/s, away from it and
                                   // slightly upwards.
                                   c.GetComponent<RigidBody>()->AddExplosionForce(6.0f, {-1.0f, 0.0f, 0.0f}, 4.0f);
                               }},
                      WakeCase{"GravityTurnedOff",
                               [](SceneObject& c, SceneObject&, engine::Scene&) {
                                   RigidBody& b = *c.GetComponent<RigidBody>();
                                   b.SetUseGravity(false);
                                   // Turning gravity off alone would leave the crate lying where
                                   // it is, so a small push supplies the movement the test looks
                                   // for.
                                   b.AddForce({0.0f, 0.0f, 2.0f}, ForceMode::VelocityChange);
                               }},
                      WakeCase{"MovedByCode",
                               [](SceneObject& c, SceneObject&, engine::Scene&) {
                                   // From 2 units up, the crate falls about 1.25 in the 25 steps,
                                   // so it is still in the air and away from its resting place
                                   // when checked.
                                   c.transform().Translate({0.0f, 2.0f, 0.0f});
                               }},
                      WakeCase{"FloorHidden", [](SceneObject&, SceneObject& f, engine::Scene&) { f.SetActive(false); }},
                      WakeCase{"FloorDestroyed", [](SceneObject&, SceneObject& f, engine::Scene& s) { s.Destroy(f); }},
                      WakeCase{"FloorColliderDisabled",
                               [](SceneObject&, SceneObject& f, engine::Scene&) {
                                   // Here, as in the other floor cases, nothing touches the crate
                                   // itself. Losing its support has to wake it, or it would hang
                                   // in the air asleep.
                                   f.GetComponent<engine::BoxCollider>()->SetEnabled(false);
                               }},
                      WakeCase{"FloorMovedAway",
                               [](SceneObject&, SceneObject& f, engine::Scene&) {
                                   // The floor's top drops to y = -3, farther than the crate can
                                   // fall in half a second, so it is still falling when checked.
                                   f.transform().Translate({0.0f, -3.0f, 0.0f});
                               }}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return std::string(info.param.name); });

// Bodies asleep in a pile wake together when one of them is hit.
TEST_F(RigidBodyTest, ABallHittingASleepingStackWakesItAndPushesIt) {
    Floor();
    SceneObject& lower = Object("Lower", {0.0f, 0.5f, 0.0f});
    Box(lower, glm::vec3(1.0f));
    RigidBody& lowerBody = Body(lower);
    SceneObject& upper = Object("Upper", {0.0f, 1.5f, 0.0f});
    Box(upper, glm::vec3(1.0f));
    RigidBody& upperBody = Body(upper);
    Steps(200);
    // Both boxes have to be asleep first, so that the later movement can only come from the hit.
    ASSERT_TRUE(lowerBody.isSleeping());
    ASSERT_TRUE(upperBody.isSleeping());

    SceneObject& ball = Object("Ball", {-3.0f, 1.5f, 0.0f});
    Sphere(ball, 0.3f);
    // Without gravity the ball flies level at the upper box. The gap from its front at x = -2.7 to
    // the box's side at -0.5 is 2.2 units, about 11 steps at 10 units/s, which leaves some 9 steps
    // for the push. Its mass of 5 against 1 makes the shove clear.
    Body(ball, false, 5.0f).SetVelocity({10.0f, 0.0f, 0.0f});
    Steps(20);
    EXPECT_FALSE(upperBody.isSleeping());
    EXPECT_GT(upper.transform().position().x, 0.2f);
}

TEST(RigidBodyDeterminismTest, SameSceneGivesTheSamePoses) {
    // Each run builds its own runtime and scene, so no state carries over from the first to the
    // second. The positions are copied out because the objects die with the runtime when the
    // lambda returns.
    const auto run = [] {
        engine::Runtime runtime;
        engine::Scene& scene = runtime.AdoptScene(std::make_unique<engine::Scene>(runtime, "again"));
        SceneObject& floor = scene.CreateObject("Floor");
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
        std::vector<SceneObject*> balls;
        for (int i = 0; i < 12; ++i) {
            SceneObject& ball = scene.CreateObject("Ball");
            // The remainders by 3 and 4 give the twelve balls twelve different columns, close
            // enough together that they knock each other sideways as they land. Many contacts make
            // any difference in processing order show up in the result.
            ball.transform().SetPosition(
                {0.3f * static_cast<float>(i % 3), 1.0f + static_cast<float>(i), 0.2f * static_cast<float>(i % 4)});
            ball.AddComponent<engine::SphereCollider>();
            ball.AddComponent<RigidBody>();
            balls.push_back(&ball);
        }
        test::StepFrames(runtime, 180);
        std::vector<glm::vec3> poses;
        for (const SceneObject* b : balls) poses.push_back(b->transform().position());
        return poses;
    };
    const std::vector<glm::vec3> first = run();
    const std::vector<glm::vec3> second = run();
    ASSERT_EQ(first.size(), second.size());
    // The comparison is exact on purpose: a tolerance would hide a small difference that could
    // grow over a longer run.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

TEST_F(RigidBodyTest, BadMassIsReportedAndTheBodyStillSimulates) {
    RigidBody& body = FreeBall();
    test::Log().ExpectError("field mass must be above");
    // Only the lines logged during this one call are collected, so the count of 1 means that
    // SetMass itself reports the problem, and just once. The message also has to name the object.
    const std::vector<std::string> errors = Logged([&] { body.SetMass(0.0f); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("field mass must be above 0"), std::string::npos);
    EXPECT_NE(errors[0].find("Ball"), std::string::npos);
    body.AddForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    Steps(1);
    // The rejected mass must not leave the body unable to move; a velocity change of 1 still comes
    // out as 1.
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(RigidBodyTest, ABodyThatFallsWellBelowTheArenaIsHiddenOneHeldStillThereIsNot) {
    SceneObject& ball = Object("Ball", {0.0f, 0.0f, 0.0f});
    Sphere(ball, 0.5f);
    Body(ball);
    // Already 10 units below the limit from the start, but kinematic, so it shows that depth alone
    // does not hide an object.
    SceneObject& held = Object("Held", {3.0f, engine::PhysicsSystem::kFallLimit - 10.0f, 0.0f});
    Sphere(held, 0.5f);
    Body(held, false).SetIsKinematic(true);
    Steps(1);
    EXPECT_TRUE(ball.activeSelf());
    // Falling from rest, the ball passes the limit a little after sqrt(2 * 50 / g) = 3.2 seconds.
    Steps(static_cast<int>(3.0f / kDt));
    // About 3 s after the start the ball has fallen some 45 of the 50 units, so it must still be
    // shown.
    EXPECT_TRUE(ball.activeSelf());
    Steps(static_cast<int>(0.5f / kDt));
    // Half a second later it has covered about 60 units and is past the limit, so its object has
    // been switched off.
    EXPECT_FALSE(ball.activeSelf());
    EXPECT_TRUE(held.activeSelf());
}

}  // namespace
