/*
 * Checks how a NavSurface component turns the colliders of a scene into a mesh: which colliders
 * count, when the first build sees them and what a later Build replaces. The fixture supplies the
 * floor, the wall and the surface, and the tests judge the mesh mainly by the length of a path
 * across the wall's line. A length of 12 means the way is straight, more means a detour, and a
 * negative value means no way through.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavQuery.h"
#include "engine/physics/CylinderCollider.h"
#include "tests/engine/nav/NavSceneFixture.h"

namespace {

using engine::PhysicsLayers;

class NavSurfaceTest : public test::NavSceneFixture {
  protected:
    // Length of the path from one side of the wall's line to the other at x, or -1 without one.
    float PathLengthAt(const engine::NavSurface& surface, float x) const {
        const auto path = nav->query(surface)->FindPath({x, 0.0f, -6.0f}, {x, 0.0f, 6.0f}, {1.0f, 1.0f, 1.0f});
        // A partial path counts as none. Otherwise a closed gap would return the length of the way
        // up to the wall and look like a short path.
        return path && !path->partial ? path->Length() : -1.0f;
    }
};

TEST_F(NavSurfaceTest, BuildsWhenEnabledAndGoesAroundSolidWalls) {
    Arena();
    const engine::NavSurface& surface = Surface();
    EXPECT_EQ(surface.buildCount(), 1);
    // Fatal, because PathLengthAt dereferences the query without a check.
    ASSERT_NE(nav->query(surface), nullptr);
    EXPECT_NEAR(PathLengthAt(surface, 8.0f), 12.0f, 0.2f);  // through the gap
    // Even an agent without width would have to round the wall's corners at x = 5, z = -0.5 and
    // 0.5: twice 7.43 plus 1 is about 15.9, so 15 separates the detour from the straight 12.
    EXPECT_GT(PathLengthAt(surface, 0.0f), 15.0f);          // around the wall's end
}

TEST_F(NavSurfaceTest, WallTopsAreNoIslandOfTheMesh) {
    Arena();
    const engine::NavSurface& surface = Surface();
    // The wall is 2 high and centred at y = 1, so the probe is in the middle of its flat top,
    // which would be floor by shape alone.
    EXPECT_FALSE(nav->query(surface)->IsOnMesh({-3.5f, 2.0f, 0.0f}, 0.3f));
}

TEST_F(NavSurfaceTest, CollidersLoadedAfterTheSurfaceFeedItsFirstBuild) {
    engine::SceneObject& root = scene->CreateStagedObject("Level");
    auto& surface = root.AddComponent<engine::NavSurface>();
    surface.SetBox({0.0f, 0.0f, 0.0f}, {26.0f, 8.0f, 26.0f});
    engine::SceneObject& floor = scene->CreateStagedObject("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>().SetSize({24.0f, 1.0f, 24.0f});
    scene->Commit(root);  // the surface wakes first, as it would listed before the floor
    scene->Commit(floor);
    // There is no Build call after the floor is committed, so the floor must already be part of
    // the mesh this first query reads.
    EXPECT_TRUE(nav->query(surface)->IsOnMesh({3.0f, 0.0f, 3.0f}, 0.3f));
}

// A round floor is walkable out to its rim and no further, also where its bounding square reaches on.
TEST_F(NavSurfaceTest, ACylinderFloorIsWalkableInsideItsRimOnly) {
    engine::SceneObject& root = scene->CreateStagedObject("Level");
    auto& surface = root.AddComponent<engine::NavSurface>();
    surface.SetBox({0.0f, 0.0f, 0.0f}, {26.0f, 8.0f, 26.0f});
    engine::SceneObject& floor = scene->CreateStagedObject("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    // At its default size the collider has radius 0.5 and height 2, so this scale gives a disc of
    // radius 10 and height 1, with its top at y = 0.
    floor.transform().SetLocalScale({20.0f, 0.5f, 20.0f});
    floor.AddComponent<engine::CylinderCollider>();
    scene->Commit(floor);
    scene->Commit(root);
    const engine::NavQuery& query = *nav->query(surface);
    const float diagonal = 0.70710678f;
    EXPECT_TRUE(query.IsOnMesh({0.0f, 0.0f, 8.5f}, 0.05f));
    EXPECT_TRUE(query.IsOnMesh({8.5f * diagonal, 0.0f, -8.5f * diagonal}, 0.05f));
    // The point is at about (7.42, 7.42), inside the bounding square that reaches 10 on both axes
    // but 10.5 from the centre. A floor made from the box would wrongly include it.
    EXPECT_FALSE(query.IsOnMesh({10.5f * diagonal, 0.0f, 10.5f * diagonal}, 0.05f));
    EXPECT_FALSE(query.IsOnMesh({0.0f, 0.0f, -10.5f}, 0.05f));
}

struct Blocker {
    const char* label;
    std::function<void(engine::SceneObject&)> make;  // makes the box across the gap what the case says
    bool blocks;
};
void PrintTo(const Blocker& c, std::ostream* os) {
    *os << c.label;
}

// Adds the case parameter to the existing fixture, so Arena, Surface and PathLengthAt stay
// available.
class NavSurfaceBlockerTest : public NavSurfaceTest, public ::testing::WithParamInterface<Blocker> {};

TEST_P(NavSurfaceBlockerTest, OnlySolidStaticCollidersOnItsLayersShapeTheMesh) {
    Arena();
    // The box spans x from 5 to 12, from the wall's end to the floor's edge, so a solid one leaves
    // no way across.
    engine::SceneObject& box = StaticBox("Blocker", {8.5f, 1.0f, 0.0f}, {7.0f, 2.0f, 1.0f}, PhysicsLayers::Wall);
    // The box is changed before the surface exists, so the first build already sees its final
    // state and no rebuild is involved.
    GetParam().make(box);
    const engine::NavSurface& surface = Surface();
    if (GetParam().blocks)
        EXPECT_LT(PathLengthAt(surface, 8.0f), 0.0f);
    else
        EXPECT_NEAR(PathLengthAt(surface, 8.0f), 12.0f, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavSurfaceBlockerTest,
    ::testing::Values(
        Blocker{"solid", [](engine::SceneObject&) {}, true},
        Blocker{"trigger", [](engine::SceneObject& o) { o.GetComponent<engine::BoxCollider>()->SetIsTrigger(true); },
                false},
        Blocker{"hidden", [](engine::SceneObject& o) { o.SetActive(false); }, false},
        Blocker{"disabled", [](engine::SceneObject& o) { o.GetComponent<engine::BoxCollider>()->SetEnabled(false); },
                false},
        Blocker{"rigid_body", [](engine::SceneObject& o) { o.AddComponent<engine::RigidBody>().SetUseGravity(false); },
                false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(NavSurfaceTest, LayersOutsideTheMaskAreLeftOut) {
    Arena();
    engine::SceneObject& surfaceObject = scene->CreateStagedObject("Surface");
    auto& surface = surfaceObject.AddComponent<engine::NavSurface>();
    surface.SetBox({0.0f, 0.0f, 0.0f}, {26.0f, 8.0f, 26.0f});
    // The first mask picks the colliders the surface reads, the second the layers it walks on.
    // With Floor in the first mask the wall is not read at all, so the path at x = 0 runs straight
    // through where it stands.
    surface.SetLayers(PhysicsLayers::Mask(PhysicsLayers::Floor), PhysicsLayers::Mask(PhysicsLayers::Floor));
    scene->Commit(surfaceObject);
    EXPECT_NEAR(PathLengthAt(surface, 0.0f), 12.0f, 0.2f);  // the wall is not on the surface's layers
}

TEST_F(NavSurfaceTest, RebuildAfterAWallFallsOpensTheGapAndTouchesNothingWhenNothingChanged) {
    Arena();
    engine::NavSurface& surface = Surface();
    const std::uint64_t built = nav->mesh(surface)->revision();
    surface.Build();
    EXPECT_EQ(nav->mesh(surface)->revision(), built);  // no collider changed: no tile was built again
    wall->SetActive(false);
    surface.Build();
    // Builds are counted even when they replace nothing: the first one, the one without a change
    // and this one make 3, while the revision moves by a single step.
    EXPECT_EQ(surface.buildCount(), 3);
    EXPECT_EQ(nav->mesh(surface)->revision(), built + 1);  // one tiled rebuild under the wall
    EXPECT_NEAR(PathLengthAt(surface, 0.0f), 12.0f, 0.2f);
    // The return trip: a wall that comes back must be noticed as a change as well and close the
    // straight way again.
    wall->SetActive(true);
    surface.Build();
    EXPECT_GT(PathLengthAt(surface, 0.0f), 15.0f);
}

}  // namespace
