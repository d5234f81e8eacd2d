/*
 * Rays are cast into small scenes, and the name, distance, normal and point of the closest hit are
 * compared with values worked out from the box and sphere sizes. A table of cases shares one arena
 * and covers masks, range, trigger volumes and rays that start inside a collider. The remaining
 * tests build their own scenes to check that a ray sees bodies that have moved, bodies with
 * several colliders, and colliders added after the last step.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/TestName.h"

namespace {

using engine::PhysicsLayers;
using engine::RaycastHit;
using engine::SceneObject;

class RaycastTest : public test::PhysicsFixture {
  protected:
    // Floor (top at 0), a wall at x = 5 and a crate at x = -5 (unit boxes at height 0.5), a volume at x = 2.
    void Arena() {
        Floor().SetLayer(PhysicsLayers::Floor);
        SceneObject& wall = Object("Wall", {5.0f, 0.5f, 0.0f});
        wall.SetLayer(PhysicsLayers::Wall);
        Box(wall, glm::vec3(1.0f));
        Box(Object("Crate", {-5.0f, 0.5f, 0.0f}), glm::vec3(1.0f));
        Box(Object("Volume", {2.0f, 0.5f, 0.0f}), glm::vec3(1.0f), true);
    }
    // The name of what the ray hits first, or "" for nothing.
    std::string Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = 100.0f,
                     std::uint32_t mask = PhysicsLayers::kAll) {
        // Clearing the result first keeps a miss from leaving the values of an earlier cast
        // behind.
        hit = {};
        return physics->Raycast(origin, direction, maxDistance, mask, hit) ? hit.collider->object().name() : "";
    }
    // Filled by Cast; its collider may be followed only after a cast that hit something.
    RaycastHit hit;
};

struct RayCase {
    const char* what;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    std::uint32_t mask;
    // An empty name means the ray must hit nothing, and distance and normal are then not looked
    // at.
    std::string expected;
    float distance;
    glm::vec3 normal;
};
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.what;
}

class RaycastCaseTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCaseTest, ClosestSolidHitOnTheMaskedLayers) {
    const RayCase& c = GetParam();
    Arena();
    Steps(1);
    ASSERT_EQ(Cast(c.origin, c.direction, c.maxDistance, c.mask), c.expected) << c.what;
    // Leaving here on a miss also keeps the zero direction away from the normalize call below,
    // which would divide by a length of zero.
    if (c.expected.empty()) return;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-3f) << c.what;
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f, 1e-3f);
}

constexpr std::uint32_t kAll = PhysicsLayers::kAll;
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};

// The wall is centred at x = 5 and its near face is at 4.5, which gives 4.5 from the origin and
// 2.5 from inside the volume at x = 2. A ray that starts inside a solid ignores that solid: from x
// = 5 to the left it goes on to the crate's face at -4.5, a distance of 9.5.
INSTANTIATE_TEST_SUITE_P(
    RaycastCases, RaycastCaseTest,
    ::testing::Values(
        RayCase{"through the volume to the wall", {0, 0.5f, 0}, kRight, 100, kAll, "Wall", 4.5f, kLeft},
        RayCase{"unnormalised direction", {0, 0.5f, 0}, {3, 0, 0}, 100, kAll, "Wall", 4.5f, kLeft},
        RayCase{"wall masked out", {0, 0.5f, 0}, kRight, 100, PhysicsLayers::Mask(PhysicsLayers::Floor), "", 0, {}},
        RayCase{"too short", {0, 0.5f, 0}, kRight, 4.0f, kAll, "", 0, {}},
        RayCase{"down to the floor",
                {1, 5, 1},
                {0, -1, 0},
                100,
                PhysicsLayers::Mask(PhysicsLayers::Floor),
                "Floor",
                5.0f,
                {0, 1, 0}},
        RayCase{"from inside the wall, outwards", {5, 0.5f, 0}, kRight, 100, kAll, "", 0, {}},
        RayCase{"from inside the wall, across", {5, 0.5f, 0}, kLeft, 100, kAll, "Crate", 9.5f, kRight},
        RayCase{"from inside the volume", {2, 0.5f, 0}, kRight, 100, kAll, "Wall", 2.5f, kLeft},
        RayCase{"no direction", {0, 0.5f, 0}, {0, 0, 0}, 100, kAll, "", 0, {}}),
    test::ByWhat());

TEST_F(RaycastTest, SeesABodyWhereTheLastStepLeftIt) {
    Floor();
    SceneObject& ball = Object("Ball", {0.0f, 8.0f, 0.0f});
    Sphere(ball, 0.5f);
    Body(ball);
    Steps(50);
    const glm::vec3 p = ball.transform().position();
    // After 50 steps, or one second, the ball has dropped about 5 units. This proves it is well
    // away from y = 8, so a ray at its new height can only hit if the query follows the body.
    ASSERT_LT(p.y, 4.0f);
    EXPECT_EQ(Cast({-5.0f, p.y, 0.0f}, {1.0f, 0.0f, 0.0f}), "Ball");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(RaycastTest, StartingInsideOneColliderOfABodyStillSeesItsOthers) {
    SceneObject& cart = Object("Cart", {0.0f, 0.0f, 0.0f});
    Body(cart, false);
    Box(Object("Front", {0.0f, 0.0f, 0.0f}, &cart), glm::vec3(1.0f));
    Box(Object("Back", {3.0f, 0.0f, 0.0f}, &cart), glm::vec3(1.0f));
    Steps(1);
    // The ray begins inside Front, which is skipped, and meets Back at 3 - 0.5 = 2.5. The skip is
    // per collider and not per body, as Front is found again from outside.
    EXPECT_EQ(Cast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}), "Back");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_EQ(Cast({-3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}), "Front");
}

TEST_F(RaycastTest, SeesCollidersAddedSinceTheLastStep) {
    Steps(1);
    Sphere(Object("Late", {0.0f, 0.0f, 4.0f}), 1.0f);
    // No step runs between adding the sphere and casting, so the query itself has to take in the
    // new collider. The near side is at z = 4 - 1 = 3.
    EXPECT_EQ(Cast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), "Late");
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

}  // namespace
