#include <gtest/gtest.h>

#include "app/CameraFit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LoadedLevel.h"

namespace {

// The window fits the camera it shows; the player's eye, fitted before its first frame gives it its depth
// texture, keeps the size its template sets.
TEST(CameraFitTest, TheMainCameraTakesTheWindowSizeAndThePlayersEyeKeepsItsOwn) {
    test::LoadedLevel level("new_lvl_5");
    engine::Scene& scene = level.scene();
    for (int frame = 0; frame < 3; ++frame) {
        app::CameraFit::Apply(scene, 1280, 720);
        test::StepFrames(level.runtime(), 1);
    }
    const engine::Camera* main = scene.mainCamera()->GetComponent<engine::Camera>();
    EXPECT_EQ(main->pixelWidth(), 1280);
    EXPECT_EQ(main->pixelHeight(), 720);
    int eyes = 0;
    for (engine::Component* c : scene.components()) {
        const auto* camera = dynamic_cast<const engine::Camera*>(c);
        if (!camera || camera == main) continue;
        ASSERT_NE(camera->targetTexture(), nullptr) << "only the eye is a second camera";
        EXPECT_EQ(camera->targetTexture()->width(), 256);
        EXPECT_EQ(camera->targetTexture()->height(), 256);
        ++eyes;
    }
    EXPECT_EQ(eyes, 1);
}

}  // namespace
