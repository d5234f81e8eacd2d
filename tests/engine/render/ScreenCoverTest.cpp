#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/ScreenCover.h"

namespace {

// The plane mesh is ten units square at y = 0; the box mesh a unit cube about its centre.
const glm::vec3 kPlaneMin(-5, 0, -5), kPlaneMax(5, 0, 5);
const glm::vec3 kBoxMin(-0.5f), kBoxMax(0.5f);

struct CoverCase {
    std::string name;
    glm::vec3 position, scale;
    bool plane;
    float farthestDepth;
    bool covers;
};

// A game camera: 10 units up and 8 back, looking down at the origin over a 16:9 screen.
glm::mat4 ViewProj() {
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 10, -8), glm::vec3(0), glm::vec3(0, 1, 0));
    return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 200.0f) * view;
}

class ScreenCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(ScreenCoverTest, TellsWhetherTheShapeHidesEveryPixel) {
    const CoverCase& c = GetParam();
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), c.position), c.scale);
    const engine::ScreenCover cover(ViewProj(), model, c.plane ? kPlaneMin : kBoxMin, c.plane ? kPlaneMax : kBoxMax,
                                    c.plane);
    EXPECT_EQ(cover.CoversScreen(c.farthestDepth), c.covers);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenCoverTest,
    ::testing::Values(
        // The sea under a level reaches past every corner of the screen, also behind the camera.
        CoverCase{"WidePlaneBelow", {0, -1, 0}, {90, 1, 90}, true, 0.9999f, true},
        CoverCase{"PlaneSmallerThanTheView", {0, -1, 0}, {2, 1, 2}, true, 0.9999f, false},
        // Seen from below only the plane's back shows, and it is not drawn.
        CoverCase{"PlaneAboveTheCamera", {0, 20, 0}, {90, 1, 90}, true, 0.9999f, false},
        // Its far corners lie deeper than the backdrop would be drawn.
        CoverCase{"PlaneDeeperThanTheBackdrop", {0, -1, 0}, {90, 1, 90}, true, 0.5f, false},
        // A box must lie wholly beyond the near plane: one reaching behind the camera is not taken.
        CoverCase{"WideBoxBelowInFront", {0, -1.5f, 71.5f}, {120, 1, 157}, false, 0.9999f, true},
        CoverCase{"WideBoxBelowReachingBehind", {0, -1.5f, 0}, {90, 1, 90}, false, 0.9999f, false},
        CoverCase{"BoxSmallerThanTheView", {0, -1.5f, 0}, {3, 1, 3}, false, 0.9999f, false},
        // The camera inside a box sees its inner faces, which are culled.
        CoverCase{"BoxAroundTheCamera", {0, 10, -8}, {50, 50, 50}, false, 0.9999f, false}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

}  // namespace

namespace {

glm::mat4 Placed(const glm::vec3& position, const glm::vec3& scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// The floor's top at y = 0 over the sea at y = -1.2, as in the levels.
TEST(ScreenCoverTopTest, TheFloorsTopLiesInFrontOfTheSeaWhereItCoversTheScreen) {
    const engine::ScreenCover floor(ViewProj(), Placed({0, -0.5f, 0}, {26, 1, 26}), kBoxMin, kBoxMax, false);
    const glm::vec3 endless(INFINITY);
    const engine::ScreenCover sea(ViewProj(), Placed({0, -1.2f, 0}, {90, 1, 90}), {-endless.x, 0, -endless.z},
                                  {endless.x, 0, endless.z}, true);
    float floorNear = 0, floorFar = 0, seaNear = 0, seaFar = 0;
    ASSERT_TRUE(floor.TopCovers({-0.1f, -0.1f}, {0.1f, 0.1f}, floorNear, floorFar));
    ASSERT_TRUE(sea.TopCovers({-0.1f, -0.1f}, {0.1f, 0.1f}, seaNear, seaFar));
    EXPECT_LT(floorNear, floorFar);
    EXPECT_LT(floorFar, seaNear);
    // The top corner of the screen looks past the floor's far edge.
    EXPECT_FALSE(floor.TopCovers({0.8f, 0.8f}, {1, 1}, floorNear, floorFar));
    EXPECT_TRUE(sea.TopCovers({0.8f, 0.8f}, {1, 1}, seaNear, seaFar));
}

TEST(ScreenCoverTopTest, ABoxSeenFromItsSideDoesNotCoverByItsTop) {
    // A wall straight ahead of the camera, its top below the bottom of the screen's rays' first meeting.
    const engine::ScreenCover wall(ViewProj(), Placed({0, 0, 2}, {40, 40, 1}), kBoxMin, kBoxMax, false);
    float nearest = 0, farthest = 0;
    EXPECT_FALSE(wall.TopCovers({-0.1f, -0.1f}, {0.1f, 0.1f}, nearest, farthest));
}

}  // namespace
