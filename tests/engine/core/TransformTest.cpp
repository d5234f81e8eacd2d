/*
 * Checks how poses pass down a hierarchy and how changes are noticed. The fixture puts a parent
 * and its child in one scene; tests move, turn or reparent them and read world and local poses
 * back. Version numbers are tested beside the poses, because a reader that remembers one relies on
 * it changing whenever the pose may have changed.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/VectorMath.h"

namespace {

using engine::SceneObject;

// Compares with a tolerance, as turning by quaternions in floats leaves small rounding errors.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
  protected:
    engine::Runtime runtime;
    // Members are initialised in the order of declaration, and each of these needs the one above
    // it: the scene needs the runtime, the child its parent.
    engine::Scene& scene = runtime.AdoptScene(std::make_unique<engine::Scene>(runtime, "t"));
    SceneObject& parent = scene.CreateObject("Parent");
    SceneObject& child = scene.CreateObject("Child", &parent);
};

TEST_F(TransformTest, ChildWorldPoseFollowsParentTranslationYawAndScale) {
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});  // forward turns to +x
    parent.transform().SetLocalScale({2, 2, 2});
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and then
    // moved by the parent's (10, 0, 0), which gives (12, 0, 0).
    child.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, WorldWritesUnderAMovedParentLandWhereAsked) {
    parent.transform().SetPosition({3, 1, -2});
    parent.transform().SetEulerAngles({0, 45, 0});
    child.transform().SetPosition({0, 5, 0});
    ExpectNear(child.transform().position(), {0, 5, 0});
    // Translate moves along the world axes here. Along the axes of the parent, turned by 45
    // degrees, the child would end near (0.71, 5, -0.71).
    parent.transform().Translate({1, 0, 0});
    ExpectNear(child.transform().position(), {1, 5, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalPoseAsAsked) {
    SceneObject& other = scene.CreateObject("Other");
    other.transform().SetPosition({0, 0, 7});
    child.transform().SetPosition({1, 0, 0});

    child.SetParent(&other);
    ExpectNear(child.transform().position(), {1, 0, 0});
    // The world position is kept, so the local one becomes (1, 0, 0) - (0, 0, 7).
    ExpectNear(child.transform().localPosition(), {1, 0, -7});

    child.SetParent(&parent, /*keepWorld=*/false);
    // Now the local numbers stay, and the world position is what changes: the parent stands at the
    // origin, so the child moves to (1, 0, -7).
    ExpectNear(child.transform().localPosition(), {1, 0, -7});
    EXPECT_EQ(child.parent(), &parent);
}

TEST_F(TransformTest, ReparentingUnderOwnDescendantIsRefused) {
    // Accepting this would close a loop of parents, and a walk up to the root would never end. The
    // refusal leaves both links as they were.
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
}

TEST_F(TransformTest, VersionChangesWhenAnAncestorMoves) {
    const auto before = child.transform().version();
    parent.transform().SetPosition({0, 1, 0});
    EXPECT_NE(child.transform().version(), before);
}

// Moves that come while a subtree waits to be worked out again still reach it: each one changes the
// grandchild's version and its pose follows the last.
TEST_F(TransformTest, RepeatedMovesAboveAnUnreadSubtreeEachChangeItsVersionAndPose) {
    SceneObject& hand = scene.CreateObject("Hand", &child);
    hand.transform().SetLocalPosition({1, 0, 0});
    ExpectNear(hand.transform().position(), {1, 0, 0});
    auto seen = hand.transform().version();
    for (int i = 1; i <= 3; ++i) {
        parent.transform().SetPosition({0, static_cast<float>(i), 0});
        child.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f * i), glm::vec3(0, 1, 0)));
        // Asks for the version but not the pose, so the position read after the loop has to
        // account for all the moves at once.
        EXPECT_NE(hand.transform().version(), seen) << i;
        seen = hand.transform().version();
    }
    ExpectNear(hand.transform().position(), {0, 3, 1});  // (1, 0, 0) turned 270 degrees about y, lifted by 3
}

// Changing parents moves the version on even when the new parent's count is lower than the old one's.
TEST_F(TransformTest, ReparentingNeverGivesBackAnEarlierVersion) {
    SceneObject& still = scene.CreateObject("Still");
    for (int i = 0; i < 5; ++i) parent.transform().SetPosition({0, static_cast<float>(i), 0});
    const auto underBusyParent = child.transform().version();
    child.SetParent(&still, false);
    const auto underStillParent = child.transform().version();
    // Must be greater, not just different: a number that came back could make a reader holding an
    // old pose take it for current.
    EXPECT_GT(underStillParent, underBusyParent);
    child.SetParent(&parent);
    EXPECT_GT(child.transform().version(), underStillParent);
}

TEST_F(TransformTest, FindPathFollowsChildNames) {
    SceneObject& hand = scene.CreateObject("Hand", &child);
    EXPECT_EQ(parent.FindPath("Child/Hand"), &hand);
    // The path starts at the children, so an empty one means the object itself. Path(), in
    // contrast, begins with the name of the root.
    EXPECT_EQ(parent.FindPath(""), &parent);
    EXPECT_EQ(parent.FindPath("Child/Foot"), nullptr);
    EXPECT_EQ(hand.Path(), "Parent/Child/Hand");
}

}  // namespace
