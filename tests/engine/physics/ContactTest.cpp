/*
 * Small scenes are stepped through the physics simulation, and the contacts heard by chosen
 * objects are compared with the expected ones. Each test attaches its logs before stepping, then
 * reads either the stored contacts or the text lines filed under an object's name. Together they
 * pin down that a touch is reported when it begins and not while it lasts, and who gets to hear
 * it.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsLayers.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::PhysicsLayers;
using engine::SceneObject;

class ContactTest : public test::PhysicsFixture {};

TEST_F(ContactTest, PairThatSeparatesAndTouchesAgainIsReportedAgain) {
    Floor();
    SceneObject& ball = Object("Ball", {0.0f, 1.0f, 0.0f});
    Sphere(ball, 0.5f);
    engine::RigidBody& body = Body(ball);
    test::PhysicsLog& log = Log(ball);
    Steps(60);
    ASSERT_EQ(log.contacts.size(), 1u);
    // At 4 units/s upwards the flight lasts about 2 * 4 / 9.8 = 0.8 s, or 41 steps of 0.02 s. The
    // check after 30 steps finds the ball still in the air; the next 60 steps cover the landing.
    body.SetVelocity({0.0f, 4.0f, 0.0f});
    Steps(30);
    EXPECT_EQ(log.contacts.size(), 1u);  // resting, it was not reported again
    Steps(60);
    EXPECT_EQ(log.contacts.size(), 2u);
}

TEST_F(ContactTest, RestingBodyWhoseShapeIsRebuiltKeepsItsContact) {
    Floor();
    SceneObject& ball = Object("Ball", {0.0f, 0.5f, 0.0f});
    Sphere(ball, 0.5f);
    Body(ball);
    test::PhysicsLog& log = Log(ball);
    Steps(30);
    // The scale turns the 0.5 radius into 0.6, so the ball must settle at y = 0.6. Neither this
    // nor the layer change may count as a new touch.
    ball.transform().SetLocalScale(glm::vec3(1.2f));
    ball.SetLayer(engine::PhysicsLayers::Debris);
    Steps(30);
    EXPECT_EQ(log.contacts.size(), 1u);
    EXPECT_NEAR(ball.transform().position().y, 0.6f, 0.02f);
}

TEST_F(ContactTest, KinematicBodyMeetingStaticColliderReportsNothingButADynamicOneDoes) {
    Box(Object("Wall", {0.0f, 0.0f, 0.0f}), glm::vec3(1.0f));
    SceneObject& mover = Object("Mover", {3.0f, 0.0f, 0.0f});
    Box(mover, glm::vec3(1.0f));
    Body(mover).SetIsKinematic(true);
    Log(mover);
    Steps(1);
    mover.transform().SetPosition({0.5f, 0.0f, 0.0f});  // into the wall
    Steps(60);
    EXPECT_EQ(LinesOf("Mover"), (std::vector<std::string>{}));
    SceneObject& ball = Object("Ball", {0.5f, 2.0f, 0.0f});
    Sphere(ball, 0.5f);
    Body(ball);
    Steps(60);
    const std::vector<std::string> heard = LinesOf("Mover");
    ASSERT_EQ(heard.size(), 1u);
    // The step number after '@' is cut off, so the check does not depend on when the ball lands.
    EXPECT_EQ(heard[0].substr(0, heard[0].find('@')), "Mover:contact:Ball");
}

TEST_F(ContactTest, ChildColliderReportsItsOwnObjectAndTheBodyObjectHears) {
    SceneObject& floor = Floor();
    test::PhysicsLog& floorLog = Log(floor);
    SceneObject& cart = Object("Cart", {0.0f, 2.0f, 0.0f});
    Body(cart);
    test::PhysicsLog& cartLog = Log(cart);
    SceneObject& bumper = Object("Bumper", {0.0f, 2.0f, 0.0f}, &cart);
    Box(bumper, glm::vec3(1.0f));
    test::PhysicsLog& bumperLog = Log(bumper);
    Steps(60);
    ASSERT_EQ(floorLog.contacts.size(), 1u);
    // The cart has no collider of its own: the floor is told of the child that touched it, while
    // the cart hears of the floor through that child's box.
    EXPECT_EQ(floorLog.contacts[0].other, &bumper);
    ASSERT_EQ(cartLog.contacts.size(), 1u);
    EXPECT_EQ(cartLog.contacts[0].other, &floor);
    EXPECT_EQ(bumperLog.contacts.size(), 1u);
}

// The cart and the floor share one manifold of several points: each foot is reported once, where it touches.
TEST_F(ContactTest, EachColliderOfABodyOnTheFloorIsReportedOnceAtItsOwnPoint) {
    Floor();
    SceneObject& cart = Object("Cart", {0.0f, 1.0f, 0.0f});
    Body(cart);
    const std::vector<float> feet = {-1.0f, 1.0f};
    std::vector<test::PhysicsLog*> logs;
    for (float x : feet) {
        SceneObject& foot = Object("Foot", {x, 1.0f, 0.0f}, &cart);
        Box(foot, glm::vec3(0.5f));
        logs.push_back(&Log(foot));
    }
    Steps(60);
    for (std::size_t i = 0; i < feet.size(); ++i) {
        ASSERT_EQ(logs[i]->contacts.size(), 1u) << "foot at x " << feet[i];
        // A foot reaches 0.25 to either side of its centre and the feet are 2 apart, so a
        // tolerance of 0.3 rejects a point from the other foot or from midway between them.
        EXPECT_NEAR(logs[i]->contacts[0].point.x, feet[i], 0.3f);
        EXPECT_NEAR(logs[i]->contacts[0].point.y, 0.0f, 0.05f);
    }
}

TEST_F(ContactTest, HeldBombDoesNotShoveItsHolderUntilItIsABombAgain) {
    SceneObject& fighter = Object("Fighter", {0.0f, 0.0f, 0.0f});
    fighter.SetLayer(PhysicsLayers::Fighter);
    Box(fighter, glm::vec3(1.0f));
    Body(fighter, false);
    Log(fighter);
    // The bomb spans x = 0.3 to 0.9 and the fighter ends at 0.5, so they overlap by 0.2 from the
    // start, and only the layer pair keeps them from pushing.
    SceneObject& bomb = Object("Bomb", {0.6f, 0.0f, 0.0f});
    bomb.SetLayer(PhysicsLayers::HeldBomb);
    Sphere(bomb, 0.3f);
    Body(bomb, false);
    Steps(10);
    EXPECT_NEAR(glm::length(fighter.transform().position()), 0.0f, 1e-6f);
    EXPECT_TRUE(LinesOf("Fighter").empty());
    bomb.SetLayer(PhysicsLayers::Bomb);
    Steps(10);
    EXPECT_EQ(LinesOf("Fighter").size(), 1u);
    EXPECT_LT(fighter.transform().position().x, -1e-3f);
}

}  // namespace
