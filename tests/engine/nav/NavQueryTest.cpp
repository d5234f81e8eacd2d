/*
 * Asks a built mesh for nearest points, for whether a point lies on it and for paths, with the
 * search box as the thing that decides whether an answer exists. Most tests use the arena with its
 * wall; the last one builds two separate floors to see how a path ends when its goal cannot be
 * reached.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavQuery.h"
#include "tests/engine/nav/NavTestArena.h"

namespace engine {
namespace {

using test::NavTestArena;

class NavQueryTest : public ::testing::Test {
  protected:
    NavQueryTest() { EXPECT_TRUE(mesh.Build(NavTestArena::Geometry(true))); }

    NavMesh mesh{NavTestArena::Settings()};
    NavQuery query{mesh};
};

// A probe, whether it is on the mesh, and where the floor's nearest point is when searched widely.
struct ProbeCase {
    const char* name;
    glm::vec3 point;
    bool onMesh;
    glm::vec3 nearest;
};
void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class NavQueryProbeTest : public NavQueryTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(NavQueryProbeTest, OffMeshPointsAreNotOnItAndTheirNearestPointIsOnTheFloor) {
    const ProbeCase& c = GetParam();
    EXPECT_EQ(query.IsOnMesh(c.point, 0.3f), c.onMesh);
    // The box must reach 6 each way to cover the cases: one probe is 5 above the floor and another
    // is 3.5 outside the mesh, from 13 to 9.5.
    const std::optional<glm::vec3> nearest = query.FindNearest(c.point, {6.0f, 6.0f, 6.0f});
    ASSERT_TRUE(nearest.has_value());
    // Allows one cell of 0.25, as the mesh outline follows the cells. For the probe in the wall
    // the near side is at z = -0.25 - 0.5 = -0.75.
    EXPECT_LT(glm::distance(*nearest, c.nearest), 0.25f) << nearest->x << " " << nearest->y << " " << nearest->z;
    EXPECT_TRUE(query.IsOnMesh(*nearest, 0.01f));
}

// The floor ends at |x|, |z| = 10 and the mesh stays the agent radius (0.5) inside its edges.
INSTANTIATE_TEST_SUITE_P(Cases, NavQueryProbeTest,
                         ::testing::Values(ProbeCase{"OnTheFloor", {-5, 0, -5}, true, {-5, 0, -5}},
                                           ProbeCase{"HighAboveTheFloor", {-5, 5, -5}, false, {-5, 0, -5}},
                                           ProbeCase{"BeyondTheEdge", {13, 0, -5}, false, {9.5f, 0, -5}},
                                           ProbeCase{"InsideTheWall", {-5, 1, -0.1f}, false, {-5, 0, -0.75f}}),
                         [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

TEST_F(NavQueryTest, NothingIsFoundWithoutMeshInTheSearchBox) {
    EXPECT_FALSE(query.FindNearest({-5, 5, -5}, {1, 1, 1}).has_value());
    // The goal is on the floor but the start is 5 above it with a reach of 1; one end without mesh
    // is enough for no path at all, not a partial one.
    EXPECT_FALSE(query.FindPath({-5, 5, -5}, {-5, 0, 5}, {1, 1, 1}).has_value());
}

TEST(NavQueryIslandTest, PathToAnUnreachableIslandIsPartialAndEndsOnTheEdgeFacingIt) {
    NavMesh mesh(NavTestArena::Settings());
    NavGeometry geometry;
    // The floors end at x = 0 and begin again at x = 4. With the agent radius taken off, the first
    // mesh stops at -0.5, so the partial path is about 4.5 long from x = -5.
    geometry.AddBox(NavBounds{{-10, -0.5f, -10}, {0, 0, 10}});
    geometry.AddBox(NavBounds{{4, -0.5f, -10}, {10, 0, 10}});
    ASSERT_TRUE(mesh.Build(geometry));

    const std::optional<NavPath> path = NavQuery(mesh).FindPath({-5, 0, 0}, {7, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(path->partial);
    EXPECT_NEAR(path->corners.back().x, -0.5f, 0.25f);  // the edge that faces the island
    EXPECT_LT(path->Length(), 6.0f);
}

}  // namespace
}  // namespace engine
