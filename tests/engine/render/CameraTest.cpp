/*
 * Checks the camera's mapping between world points and screen pixels in both directions, including
 * points behind the camera, turned poses and portrait screens. The fixture puts one camera in a
 * scene, at first looking along +z from the origin, and Place moves it. Screen x and y are pixels
 * from the bottom left, and z is the depth along the view direction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace {

using engine::Camera;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<engine::Scene>(rt, "t");
        object = &owned->CreateStagedObject("Camera");
        camera = &object->AddComponent<Camera>();
        rt.AdoptScene(std::move(owned));
    }
    void Place(const glm::vec3& position, const glm::vec3& euler) {
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
    }

    // The runtime owns the adopted scene, so the two pointers below lead into it and are valid
    // only while it lives.
    engine::Runtime rt;
    engine::SceneObject* object = nullptr;
    Camera* camera = nullptr;
};

// Defaults: 60 degrees vertical, 1280 x 720. At depth 10 the top edge is 10 tan 30 up and the right edge
// 10 tan 30 x 16/9 to the right.
TEST_F(CameraTest, WorldToScreenPointMapsTheViewFrustumOntoPixelsFromTheBottomLeft) {
    // Half of the 60 degree view is pi / 6: top is 10 x 0.577 = 5.77, and right is 5.77 x 16/9 =
    // 10.26.
    const float top = 10.0f * std::tan(3.1415927f / 6.0f);
    const float right = top * 1280.0f / 720.0f;
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    // The last case halves both the height and the depth of the second, so it must land on the
    // same pixel with a different z.
    const std::vector<Case> cases = {
        {{0, 0, 10}, {640, 360, 10}},
        {{0, top, 10}, {640, 720, 10}},
        {{0, -top, 10}, {640, 0, 10}},
        {{right, 0, 10}, {1280, 360, 10}},
        {{-right / 2, top / 2, 10}, {320, 540, 10}},
        {{0, top / 2, 5}, {640, 720, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world.x << "," << c.world.y << "," << c.world.z);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-2f);
    }
}

TEST_F(CameraTest, APointBehindTheCameraHasNegativeDepthAndLandsMirroredThroughTheCentre) {
    const glm::vec3 ahead = camera->WorldToScreenPoint({2, 1, 5});
    // Dividing by a depth of -5 instead of 5 flips the offsets from the centre (640, 360), so the
    // two results add up to 1280 and 720.
    const glm::vec3 behind = camera->WorldToScreenPoint({2, 1, -5});
    EXPECT_FLOAT_EQ(behind.z, -5.0f);
    EXPECT_NEAR(behind.x, 1280.0f - ahead.x, 1e-2f);
    EXPECT_NEAR(behind.y, 720.0f - ahead.y, 1e-2f);
}

TEST_F(CameraTest, APointInTheCameraPlaneProjectsToFiniteNumbers) {
    // At depth 0 a plain perspective division would divide by zero; x and y just have to be finite
    // here.
    const glm::vec3 screen = camera->WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
    EXPECT_FLOAT_EQ(screen.z, 0.0f);
}

// The game's camera sits high and behind, pitched down; yaw turns it about the vertical.
TEST_F(CameraTest, TheCameraPoseDecidesWhatIsAtTheCentreAndWhichWayIsRight) {
    // The origin is 10 below and 10 ahead of the camera, so a pitch of 45 degrees looks straight
    // at it from sqrt(200) = 14.14 away.
    Place({0, 10, -10}, {45, 0, 0});
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {640, 360, std::sqrt(200.0f)}, 1e-2f);

    Place({0, 0, 0}, {0, 90, 0});
    ExpectNear(camera->WorldToScreenPoint({10, 0, 0}), {640, 360, 10}, 1e-2f);
    // Looking along +x, the camera's right is -z.
    EXPECT_GT(camera->WorldToScreenPoint({10, 0, -1}).x, 640.0f);
}

TEST_F(CameraTest, ThePortraitScreenKeepsTheVerticalFieldOfView) {
    camera->SetScreenSize(720, 1280);
    // The top edge stays 5.77 up at depth 10, while the right edge moves in to 5.77 x 720/1280 =
    // 3.25.
    const float top = 10.0f * std::tan(3.1415927f / 6.0f);
    ExpectNear(camera->WorldToScreenPoint({0, top, 10}), {360, 1280, 10}, 1e-2f);
    ExpectNear(camera->WorldToScreenPoint({top * 720.0f / 1280.0f, 0, 10}), {720, 640, 10}, 1e-2f);
}

TEST_F(CameraTest, ScreenToWorldPointUndoesWorldToScreenPoint) {
    Place({3, 12, -8}, {55, 20, 0});
    camera->SetFieldOfView(45.0f);
    camera->SetScreenSize(1080, 1920);
    for (const glm::vec3& world : {glm::vec3(0, 0, 0), glm::vec3(4, 1, 6), glm::vec3(-7, 0.5f, -2)}) {
        SCOPED_TRACE(testing::Message() << "world " << world.x << "," << world.y << "," << world.z);
        // The depth in z is what lets a pixel be turned back into a single world point.
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenToWorldPointPlacesTheScreenCornersOnTheFrustumAtTheGivenDepth) {
    const float top = 4.0f * std::tan(3.1415927f / 6.0f);
    ExpectNear(camera->ScreenToWorldPoint({640, 360, 4}), {0, 0, 4}, 1e-4f);
    ExpectNear(camera->ScreenToWorldPoint({1280, 720, 4}), {top * 1280.0f / 720.0f, top, 4}, 1e-4f);
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 4}), {-top * 1280.0f / 720.0f, -top, 4}, 1e-4f);
}

TEST_F(CameraTest, AScreenSizeBelowOnePixelCountsAsOne) {
    camera->SetScreenSize(0, -5);
    EXPECT_EQ(camera->pixelWidth(), 1);
    EXPECT_EQ(camera->pixelHeight(), 1);
    // Both sides are raised to 1, which gives 1 / 1; a height of 0 would leave nothing to divide
    // by.
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
}

}  // namespace
