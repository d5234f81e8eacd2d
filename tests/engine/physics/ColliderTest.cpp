/*
 * Puts colliders into a physics scene and checks their world bounds, what rays hit and where
 * bodies come to rest. The tests build objects with the fixture's helpers, run a number of steps
 * and then compare positions, since moves and contacts show after stepping. They cover colliders
 * that follow, join or leave a body, size and scale for each shape, and meshes that must be
 * reported and give no shape. Where a distance is expected, it can be worked out from the shape's
 * size.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RaycastHit.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestName.h"

namespace {

using engine::Bounds;
using engine::BoxCollider;
using engine::SceneObject;

// Compares axis by axis, so a failure shows which component is off; the tolerance holds for each
// axis, not for the distance.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ColliderTest : public test::PhysicsFixture {
  protected:
    // Distance a ray from x = -10 along +x at height y travels before it hits.
    float RayFromLeft(float y = 0.0f) {
        // The ray runs in the plane z = 0. A sphere of radius 0.5 at the origin gives 10 - 0.5 =
        // 9.5, and a miss gives -1, which no hit can return.
        engine::RaycastHit hit;
        return physics->Raycast({-10.0f, y, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, engine::PhysicsLayers::kAll, hit)
                   ? hit.distance
                   : -1.0f;
    }
    // A closed unit cube around the origin as a mesh.
    static std::vector<glm::vec3> CubeVertices() {
        std::vector<glm::vec3> v;
        // The three bits of i choose the sides in x, y and z: 5 is binary 101 and gives (0.5,
        // -0.5, 0.5). Triangle indices used with these vertices depend on this order.
        for (int i = 0; i < 8; ++i) v.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        return v;
    }
};

TEST_F(ColliderTest, ChildCollidersMoveWithTheirBody) {
    Floor();
    SceneObject& cart = Object("Cart", {0.0f, 3.0f, 0.0f});
    engine::RigidBody& body = Body(cart);
    SceneObject& left = Object("Left", {-2.0f, 3.0f, 0.0f}, &cart);
    SceneObject& right = Object("Right", {2.0f, 3.0f, 0.0f}, &cart);
    Box(left, glm::vec3(1.0f));
    BoxCollider& rightBox = Box(right, glm::vec3(1.0f));
    // The box sits on a child object, but it belongs to the body of its parent.
    EXPECT_EQ(rightBox.attachedRigidbody(), &body);
    Steps(150);
    // The cart has no collider of its own. It stops at 0.5 because the unit boxes beside it, level
    // with its centre, reach the floor.
    EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.02f);
    ExpectNear(right.transform().position(), {2.0f, 0.5f, 0.0f}, 0.02f);
    EXPECT_NEAR(rightBox.bounds().min.y, 0.0f, 0.02f);
    engine::RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({2.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, engine::PhysicsLayers::kAll, hit));
    // The hit names the child's own collider, although the body is on the cart.
    EXPECT_EQ(hit.collider, &rightBox);
}

TEST_F(ColliderTest, ChangingTheScaleResizesTheCollider) {
    SceneObject& ball = Object("Ball", {0.0f, 0.0f, 0.0f});
    engine::SphereCollider& sphere = Sphere(ball, 0.5f);
    Steps(1);
    EXPECT_NEAR(RayFromLeft(), 9.5f, 1e-3f);
    // A sphere cannot be stretched, so the largest axis of the scale counts: the radius becomes
    // 0.5 * 3 = 1.5, also along x, and the ray stops at 10 - 1.5 = 8.5.
    ball.transform().SetLocalScale({1.0f, 3.0f, 1.0f});
    Steps(1);
    EXPECT_NEAR(RayFromLeft(), 8.5f, 1e-3f);
    ExpectNear(sphere.bounds().extents(), glm::vec3(1.5f));
}

TEST_F(ColliderTest, RigidBodyAddedLaterTakesOverTheObjectsColliders) {
    SceneObject& crate = Object("Crate", {0.0f, 5.0f, 0.0f});
    Box(crate, glm::vec3(1.0f));
    Steps(5);
    // Without a body the box is static, so gravity must not move it before one is added.
    EXPECT_NEAR(crate.transform().position().y, 5.0f, 1e-6f);
    engine::RigidBody& body = Body(crate);
    Steps(5);
    EXPECT_LT(crate.transform().position().y, 5.0f);
    body.SetEnabled(false);  // a disabled body lets its colliders go static again
    const float stopped = crate.transform().position().y;
    Steps(5);
    EXPECT_NEAR(crate.transform().position().y, stopped, 1e-6f);
    // The ray is sent at the height where the crate stopped, so the static collider must be there
    // and not where the crate began.
    EXPECT_NEAR(RayFromLeft(stopped), 9.5f, 1e-3f);
}

TEST_F(ColliderTest, ColliderMovedUnderABodyJoinsIt) {
    SceneObject& cart = Object("Cart", {0.0f, 0.0f, 0.0f});
    Sphere(cart, 0.5f);
    engine::RigidBody& body = Body(cart, false);
    SceneObject& handle = Object("Handle", {0.0f, 3.0f, 0.0f});
    Box(handle, glm::vec3(1.0f));
    // Lets the handle enter the simulation as a static collider first; the test is about moving it
    // from there to the cart's body.
    Steps(1);
    handle.SetParent(&cart);
    body.SetVelocity({0.0f, 0.0f, 5.0f});
    Steps(10);
    // A step is 0.02 s, so 10 steps at speed 5 move the cart by 1 in z and the handle goes along.
    // Its box then spans z from 0.5 to 1.5, out of the way of the ray at z = 0 below.
    ExpectNear(handle.transform().position(), {0.0f, 3.0f, 1.0f}, 1e-3f);
    EXPECT_NEAR(RayFromLeft(3.0f), -1.0f, 1e-6f);  // nothing left where the handle was
}

TEST_F(ColliderTest, ColliderTurnedIntoATriggerStopsBlockingAndReports) {
    Floor();
    SceneObject& plate = Object("Plate", {0.0f, 1.0f, 0.0f});
    BoxCollider& box = Box(plate, {4.0f, 0.2f, 4.0f});
    Log(plate);
    SceneObject& ball = Object("Ball", {0.0f, 2.0f, 0.0f});
    Sphere(ball, 0.3f);
    Body(ball);
    Steps(40);
    // The plate's top is at 1 + 0.1 = 1.1, and the ball's radius of 0.3 puts its centre at 1.4.
    EXPECT_NEAR(ball.transform().position().y, 1.4f, 0.02f);
    // Drops what was logged while the plate was solid, so the first line heard below comes from
    // the trigger.
    lines.clear();
    box.SetIsTrigger(true);
    Steps(40);
    // The ball has fallen through the plate and rests on the floor at its own radius.
    EXPECT_NEAR(ball.transform().position().y, 0.3f, 0.02f);
    const std::vector<std::string> heard = LinesOf("Plate");
    ASSERT_FALSE(heard.empty());
    // The part of the line from '@' on is cut off before the comparison.
    EXPECT_EQ(heard.front().substr(0, heard.front().find('@')), "Plate:enter:Ball");
}

TEST_F(ColliderTest, BoxWithoutSizeFitsTheMeshBoundsWhenItWakes) {
    SceneObject& hat = Object("Hat", {0.0f, 0.0f, 0.0f});
    // The provider is static and shared by all boxes, so the test has to clear it again below.
    // Returning nullopt means there is no size for that object.
    BoxCollider::SetSizeProvider([](const SceneObject& o) -> std::optional<Bounds> {
        if (o.name() != "Hat") return std::nullopt;
        return Bounds{{-1.0f, 0.0f, -2.0f}, {1.0f, 4.0f, 2.0f}};
    });
    BoxCollider& fitted = hat.AddComponent<BoxCollider>();
    BoxCollider& plain = Object("Plain", {0.0f, 0.0f, 0.0f}).AddComponent<BoxCollider>();
    // From here on no provider is set, so the last box tests that case, while \"Plain\" tests a
    // provider without an answer. Both keep the default size of 1.
    BoxCollider::SetSizeProvider({});
    BoxCollider& unfitted = Object("Cube", {0.0f, 0.0f, 0.0f}).AddComponent<BoxCollider>();
    // The bounds run from -1 to 1, 0 to 4 and -2 to 2. That gives the size (2, 4, 4) and a centre
    // 2 above the object's origin.
    ExpectNear(fitted.size(), {2.0f, 4.0f, 4.0f});
    ExpectNear(fitted.center(), {0.0f, 2.0f, 0.0f});
    ExpectNear(plain.size(), glm::vec3(1.0f));
    ExpectNear(unfitted.size(), glm::vec3(1.0f));
}

TEST_F(ColliderTest, BoundsOfARotatedOffsetBoxAreItsWorldBox) {
    SceneObject& o = Object("Box", {1.0f, 2.0f, 3.0f});
    o.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    BoxCollider& box = Box(o, {2.0f, 1.0f, 1.0f});
    box.SetCenter({1.0f, 0.0f, 0.0f});  // local +x turns to world -z under a yaw of 90
    const Bounds b = box.bounds();
    // The offset turns into (0, 0, -1), which moves the centre from z = 3 to 2. The side of length
    // 2 turns from x to z as well, so the half extent of 1 is on z.
    ExpectNear(b.center(), {1.0f, 2.0f, 2.0f});
    ExpectNear(b.extents(), {0.5f, 0.5f, 1.0f});
}

// Direction 0, 1 or 2 lays the capsule along x, y or z. The extents are half the size of its world
// box.
struct CapsuleCase {
    int direction;
    glm::vec3 scale;
    float height;
    glm::vec3 extents;
};
void PrintTo(const CapsuleCase& c, std::ostream* os) {
    *os << "axis " << c.direction << ", height " << c.height << ", scale "
        << "(" << c.scale.x << ", " << c.scale.y << ", " << c.scale.z << ")";
}

class CapsuleBoundsTest : public ColliderTest, public ::testing::WithParamInterface<CapsuleCase> {};

TEST_P(CapsuleBoundsTest, FollowDirectionHeightAndScale) {
    const CapsuleCase& c = GetParam();
    SceneObject& o = Object("Capsule", {0.0f, 0.0f, 0.0f});
    o.transform().SetLocalScale(c.scale);
    // The radius is left at its default of 0.5, on which the expected extents rest.
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule.SetDirection(c.direction);
    capsule.SetHeight(c.height);
    ExpectNear(capsule.bounds().extents(), c.extents);
}

// The height includes the round ends, so 3 gives 1.5 along the axis. In the fourth case a scale of
// 2 across the axis doubles the radius and leaves the length alone. In the last one a height of
// 0.4 is less than the diameter of 1, so the capsule shrinks to a sphere of radius 0.5 and no
// further.
INSTANTIATE_TEST_SUITE_P(ColliderCapsule, CapsuleBoundsTest,
                         ::testing::Values(CapsuleCase{0, glm::vec3(1.0f), 3.0f, {1.5f, 0.5f, 0.5f}},
                                           CapsuleCase{1, glm::vec3(1.0f), 3.0f, {0.5f, 1.5f, 0.5f}},
                                           CapsuleCase{2, glm::vec3(1.0f), 3.0f, {0.5f, 0.5f, 1.5f}},
                                           CapsuleCase{1, {2.0f, 1.0f, 1.0f}, 3.0f, {1.0f, 1.5f, 1.0f}},
                                           CapsuleCase{1, glm::vec3(1.0f), 0.4f, {0.5f, 0.5f, 0.5f}}),
                         [](const auto& i) {
                             return "axis" + std::to_string(i.param.direction) + "_height_" +
                                    test::NumberName(i.param.height) + "_scale_x" + test::NumberName(i.param.scale.x);
                         });

TEST_F(ColliderTest, CapsuleCollidesAlongItsAxis) {
    SceneObject& o = Object("Capsule", {0.0f, 0.0f, 0.0f});
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule.SetDirection(0);
    capsule.SetHeight(4.0f);
    Steps(1);
    // Lying along x and 4 long, the capsule begins at x = -2, which is 8 from the ray's start. At
    // y = 0.6 the second ray passes above its radius of 0.5.
    EXPECT_NEAR(RayFromLeft(), 8.0f, 1e-3f);
    EXPECT_NEAR(RayFromLeft(0.6f), -1.0f, 1e-6f);
}

// The drawn cylinder's solid at its defaults: radius 0.5 across, 2 high, scaled as the floor of a round arena.
TEST_F(ColliderTest, CylinderIsTheDrawnCylindersSolidUnderItsScale) {
    SceneObject& o = Object("Disc", {0.0f, -0.5f, 0.0f});
    o.transform().SetLocalScale({20.0f, 0.5f, 20.0f});
    auto& cylinder = o.AddComponent<engine::CylinderCollider>();
    ExpectNear(cylinder.bounds().extents(), {10.0f, 0.5f, 10.0f});
    o.transform().SetLocalScale({4.0f, 1.0f, 6.0f});
    // The cylinder stays round under an uneven scale: the larger of x and z counts, so the radius
    // is 0.5 * 6 = 3 on both axes.
    ExpectNear(cylinder.bounds().extents(), {3.0f, 1.0f, 3.0f});
}

// A ball on the top face rests on it; one over the corner of the cylinder's bounding square falls past.
TEST_F(ColliderTest, CylinderHoldsWhatIsOnItsTopAndNothingBeyondItsRim) {
    SceneObject& disc = Object("Disc", {0.0f, -0.5f, 0.0f});
    disc.transform().SetLocalScale({20.0f, 0.5f, 20.0f});
    disc.AddComponent<engine::CylinderCollider>();
    // At (6.5, 6.5) the ball is 9.19 from the axis, inside the radius of 10. At (7.8, 7.8) the
    // other is 11.03 away, although neither coordinate reaches 10, so a box in place of the
    // cylinder would hold it.
    SceneObject& inside = Object("Inside", {6.5f, 1.0f, 6.5f});
    SceneObject& beyond = Object("Beyond", {7.8f, 1.0f, 7.8f});
    for (SceneObject* ball : {&inside, &beyond}) {
        Sphere(*ball, 0.3f);
        Body(*ball);
    }
    Steps(100);
    EXPECT_NEAR(inside.transform().position().y, 0.3f, 0.02f);
    EXPECT_LT(beyond.transform().position().y, -2.0f);
}

TEST_F(ColliderTest, StaticTriangleMeshCatchesAFallingBall) {
    SceneObject& ground = Object("Ground", {0.0f, 0.0f, 0.0f});
    // The indices are ordered so that both triangles face up, towards the ball.
    ground.AddComponent<engine::MeshCollider>().SetMesh(
        {{-10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, 10.0f}, {-10.0f, 0.0f, 10.0f}},
        {0, 2, 1, 0, 3, 2});
    SceneObject& ball = Object("Ball", {0.0f, 2.0f, 0.0f});
    Sphere(ball, 0.5f);
    Body(ball);
    Steps(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST_F(ColliderTest, ConvexMeshBodyRestsOnItsHull) {
    Floor();
    SceneObject& piece = Object("Piece", {0.0f, 2.0f, 0.0f});
    auto& mesh = piece.AddComponent<engine::MeshCollider>();
    // A convex mesh is the hull of its points and needs no triangles. Without this flag the empty
    // list below would be reported as an error.
    mesh.SetConvex(true);
    mesh.SetMesh(CubeVertices(), {});
    Body(piece);
    Steps(100);
    EXPECT_NEAR(piece.transform().position().y, 0.5f, 0.03f);
}

// The problem is the text expected in the log, and the test's name is made from it too.
struct BadMesh {
    bool convex;
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::string problem;
};
void PrintTo(const BadMesh& c, std::ostream* os) {
    *os << c.problem << (c.convex ? " (convex)" : " (triangles)");
}

class BadMeshTest : public ColliderTest, public ::testing::WithParamInterface<BadMesh> {};

TEST_P(BadMeshTest, IsReportedWithTheObjectAndFieldAndMakesNoShape) {
    const BadMesh& c = GetParam();
    test::Log().ExpectError("MeshCollider: field");
    SceneObject& o = Object("Rock", {0.0f, 0.0f, 0.0f});
    const std::vector<std::string> logged = Logged([&] {
        auto& mesh = o.AddComponent<engine::MeshCollider>();
        mesh.SetConvex(c.convex);
        mesh.SetMesh(c.vertices, c.triangles);
        Steps(1);
    });
    // Exactly one message, although the mesh is set and then stepped: the same fault must not be
    // reported again.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(c.problem), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("(Rock)"), std::string::npos) << logged[0];
    // The object is at the origin, in the ray's way, so a miss shows that no shape was made.
    EXPECT_NEAR(RayFromLeft(), -1.0f, 1e-6f);
}

// Empty vertices are reported before empty triangles, as the first case has neither. In the last
// case three vertices allow the indices 0 to 2, so the 3 at position 2 is the first one outside.
INSTANTIATE_TEST_SUITE_P(
    ColliderMesh, BadMeshTest,
    ::testing::Values(BadMesh{false, {}, {}, "field vertices is empty"},
                      BadMesh{true, {}, {}, "field vertices is empty"},
                      BadMesh{false, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, "field triangles is empty"},
                      BadMesh{false, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1}, "2 indices, not a multiple of 3"},
                      BadMesh{false, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}, "index 3 at position 2"}),
    [](const auto& i) { return test::TestName(i.param.problem) + (i.param.convex ? "_convex" : "_triangles"); });

TEST_F(ColliderTest, ConcaveMeshOnABodyIsRefused) {
    SceneObject& piece = Object("Piece", {0.0f, 0.0f, 0.0f});
    test::Log().ExpectError("cannot belong to a RigidBody");
    const std::vector<std::string> logged = Logged([&] {
        // The two triangles are a valid face of the cube, the one at z = -0.5. The mesh itself is
        // therefore fine, and the error comes from the body added after it.
        piece.AddComponent<engine::MeshCollider>().SetMesh(CubeVertices(), {0, 1, 2, 1, 3, 2});
        Body(piece, false);
        Steps(1);
    });
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("cannot belong to a RigidBody"), std::string::npos);
}

}  // namespace
