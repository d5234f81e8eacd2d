#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCylinderCollision.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::SphereCylinderCollision;

// Points round a cylinder of radius 2 and half height 1, in its own frame.
TEST(SphereCylinderCollisionTest, TheNearestSurfacePointIsFoundFromEverySide) {
    struct Case {
        const char* what;
        btVector3 local, point, normal;
        btScalar distance;
    };
    const std::vector<Case> cases = {
        {"above the top", {0.5f, 3.0f, 0.0f}, {0.5f, 1.0f, 0.0f}, {0, 1, 0}, 2.0f},
        {"below the bottom", {0.0f, -1.5f, -1.0f}, {0.0f, -1.0f, -1.0f}, {0, -1, 0}, 0.5f},
        {"beside the side", {0.0f, 0.2f, 5.0f}, {0.0f, 0.2f, 2.0f}, {0, 0, 1}, 3.0f},
        {"off the top rim", {5.0f, 5.0f, 0.0f}, {2.0f, 1.0f, 0.0f}, {0.6f, 0.8f, 0}, 5.0f},
        {"just under the top", {1.0f, 0.9f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0, 1, 0}, -0.1f},
        {"just over the bottom", {-0.5f, -0.8f, 0.5f}, {-0.5f, -1.0f, 0.5f}, {0, -1, 0}, -0.2f},
        {"just inside the side", {0.0f, 0.0f, -1.8f}, {0.0f, 0.0f, -2.0f}, {0, 0, -1}, -0.2f},
        {"on the axis at the middle", {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0, 1, 0}, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto nearest = SphereCylinderCollision::NearestOnCylinder(c.local, 2.0f, 1.0f);
        EXPECT_NEAR(nearest.distance, c.distance, 1e-5f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(nearest.point[axis], c.point[axis], 1e-5f);
            EXPECT_NEAR(nearest.normal[axis], c.normal[axis], 1e-5f);
        }
    }
}

class SphereOnCylinderTest : public test::PhysicsFixture {};

// A ball rolled at a cylinder pillar stops at its side; one pushed deep inside a low disc leaves through
// its top, the nearest face.
TEST_F(SphereOnCylinderTest, BallsMeetTheSideAndLeaveThroughTheNearestFace) {
    Floor();
    engine::SceneObject& pillar = Object("Pillar", {0.0f, 1.0f, 0.0f});
    pillar.AddComponent<engine::CylinderCollider>().SetRadius(1.0f);
    engine::SceneObject& rolled = Object("Rolled", {-4.0f, 0.5f, 0.0f});
    Sphere(rolled, 0.5f);
    Body(rolled).SetVelocity({4.0f, 0.0f, 0.0f});
    engine::SceneObject& disc = Object("Disc", {6.0f, 0.25f, 0.0f});
    auto& low = disc.AddComponent<engine::CylinderCollider>();
    low.SetRadius(3.0f);
    low.SetHeight(0.5f);
    engine::SceneObject& sunk = Object("Sunk", {6.5f, 0.4f, 0.0f});
    Sphere(sunk, 0.3f);
    Body(sunk);
    Steps(150);
    EXPECT_LT(rolled.transform().position().x, -1.48f);  // outside the side, not through it
    EXPECT_GT(rolled.transform().position().x, -2.5f);   // it got there
    EXPECT_NEAR(rolled.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(sunk.transform().position().y, 0.8f, 0.02f);
    EXPECT_NEAR(sunk.transform().position().x, 6.5f, 0.05f);
}

// A ball dropped on a log (a cylinder turned on its side and moved off the origin) meets its curved side and
// comes to rest on top, whichever of the two bodies entered the world first: Bullet hands the pair over as
// (sphere, cylinder) or (cylinder, sphere) by that order.
class SphereOnLogTest : public test::PhysicsFixture, public ::testing::WithParamInterface<bool> {
  protected:
    engine::SceneObject& LogOnItsSide() {
        engine::SceneObject& log = Object("Log", {2.0f, 1.0f, -3.0f});
        log.transform().SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, 90.0f))));
        log.AddComponent<engine::CylinderCollider>().SetRadius(0.8f);
        return log;
    }
    engine::SceneObject& DroppedBall() {
        engine::SceneObject& ball = Object("Ball", {2.5f, 3.0f, -3.0f});
        Sphere(ball, 0.3f);
        Body(ball);
        Log(ball);
        return ball;
    }
};

TEST_P(SphereOnLogTest, ABallDroppedOnALogRestsOnItsSide) {
    const bool ballFirst = GetParam();
    engine::SceneObject* ball = ballFirst ? &DroppedBall() : nullptr;
    LogOnItsSide();
    if (!ballFirst) ball = &DroppedBall();
    const test::PhysicsLog& heard = *ball->GetComponent<test::PhysicsLog>();
    Steps(120);
    ASSERT_FALSE(heard.contacts.empty());
    const engine::Contact& first = heard.contacts.front();
    EXPECT_NEAR(first.normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(first.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(first.normal.z, 0.0f, 1e-4f);
    EXPECT_NEAR(first.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(first.point.y, 1.8f, 0.05f);  // on the log's top, where the ball's bottom reached it
    EXPECT_NEAR(first.point.z, -3.0f, 1e-3f);
    EXPECT_NEAR(ball->transform().position().y, 2.1f, 0.02f);
    EXPECT_NEAR(ball->transform().position().z, -3.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(PairOrders, SphereOnLogTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "BallFirst" : "LogFirst");
                         });

// Boxes dropped tumbling on a round floor (a fallen hat, say) come to rest on it and fall asleep. Found a face's
// corners at once, the last is asleep by step 146 here; with GJK's one new contact point a step they rocked on
// till step 195.
TEST_F(SphereOnCylinderTest, TumblingBoxesComeToRestOnACylinderAndSleep) {
    engine::SceneObject& disc = Object("Disc", {0.0f, -0.5f, 0.0f});
    disc.transform().SetLocalScale({20.0f, 0.5f, 20.0f});
    disc.AddComponent<engine::CylinderCollider>();
    std::vector<std::pair<engine::SceneObject*, const engine::RigidBody*>> hats;
    for (int k = 0; k < 6; ++k) {
        engine::SceneObject& hat = Object("Hat " + std::to_string(k), {3.0f * k - 8.0f, 1.0f, 1.0f});
        hat.transform().SetRotation(glm::quat(glm::radians(glm::vec3(20.0f * k, 10.0f * k, 35.0f * k))));
        Box(hat, {0.4f, 0.25f, 0.4f});
        hats.emplace_back(&hat, &Body(hat));
    }
    Steps(160);
    for (const auto& [hat, body] : hats) {
        SCOPED_TRACE(hat->name());
        EXPECT_GT(hat->transform().position().y, 0.1f);
        EXPECT_LT(hat->transform().position().y, 0.25f);
        EXPECT_TRUE(body->isSleeping());
    }
}

}  // namespace
