/*
 * Checks where ScreenPointer::Aim places its pointer on the screen and how it turns. A table of
 * targets is aimed at from the screen's centre, then one test moves the starting point to show
 * that the angle depends on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ScreenPointer.h"

namespace {

using engine::ScreenPointer;

constexpr glm::vec2 kScreen{800.0f, 600.0f};
constexpr float kMargin = 100.0f;
// The arrow points away from the screen's centre in these cases.
constexpr glm::vec3 kCentre{400.0f, 300.0f, 10.0f};

struct PlaceCase {
    const char* name;
    glm::vec3 target;  // screen point, depth in z
    bool offScreen;
    glm::vec2 at;
    float angle;  // degrees, only for an arrow
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenPointerPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ScreenPointerPlaceTest, ACrossOverAPointOnScreenAnArrowPinnedToTheEdgeTowardsOneOff) {
    const PlaceCase& c = GetParam();
    const ScreenPointer::Pose pose = ScreenPointer::Aim(c.target, kCentre, kScreen, kMargin);
    EXPECT_EQ(pose.offScreen, c.offScreen);
    EXPECT_NEAR(pose.at.x, c.at.x, 1e-3f);
    EXPECT_NEAR(pose.at.y, c.at.y, 1e-3f);
    if (c.offScreen) {
        EXPECT_NEAR(pose.angle, c.angle, 0.5f);
    }
}

// With a margin of 100 an arrow stays within x 100 to 700 and y 100 to 500, each axis limited by
// itself: (1400, 1300) gives (700, 500), not (600, 500), where the 45 degree line from the centre
// meets the top limit. A point exactly on a limit already counts as off screen. A negative depth
// mirrors x: 800 - 200 = 600.
INSTANTIATE_TEST_SUITE_P(
    Edges, ScreenPointerPlaceTest,
    ::testing::Values(PlaceCase{"OnScreen", {300, 250, 10}, false, {300, 250}, 0},
                      PlaceCase{"ExactlyTheMarginFromTheLeft", {100, 300, 10}, true, {100, 300}, 180},
                      PlaceCase{"FarLeft", {-500, 300, 10}, true, {100, 300}, 180},
                      PlaceCase{"FarRight", {2000, 300, 10}, true, {700, 300}, 0},
                      PlaceCase{"FarUp", {400, 1500, 10}, true, {400, 500}, 90},
                      PlaceCase{"FarDown", {400, -900, 10}, true, {400, 100}, -90},
                      PlaceCase{"PastTheTopRightCorner", {1400, 1300, 10}, true, {700, 500}, 45},
                      PlaceCase{"BehindTheCameraLeftIsMirroredRight", {200, 300, -5}, true, {600, 300}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenPointerTest, TheArrowPointsFromTheGivenPointNotFromTheCentre) {
    // Target straight above the centre, but the player stands at the bottom-right: the arrow leans left.
    const ScreenPointer::Pose pose = ScreenPointer::Aim({400, 1000, 10}, {700, 100, 10}, kScreen, kMargin);
    EXPECT_TRUE(pose.offScreen);
    // The direction is (400 - 700, 1000 - 100) = (-300, 900), about 108 degrees. From the centre
    // it would be exactly 90, which this strict bound refuses.
    EXPECT_GT(pose.angle, 90.0f);
    EXPECT_LT(pose.angle, 180.0f);
    EXPECT_NEAR(glm::length(pose.dir), 1.0f, 1e-4f);
}

}  // namespace
