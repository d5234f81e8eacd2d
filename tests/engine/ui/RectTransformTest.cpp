/*
 * Checks where RectTransform places rectangles on the screen, in pixels counted from the bottom
 * left. The fixture nests a child in a panel in a canvas, and tests set anchors, pivot, position
 * and size before reading the result back through Screen or ScreenCorners. Canvas units become
 * pixels through the canvas's scale factor, which follows the camera's screen size, so tests
 * resize the camera to change the scale.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::RectTransform;

// A 1280 x 720 screen with a canvas of the same reference size (scale 1), or of half the size (scale 2).
class RectTransformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<engine::Scene>(rt, "t");
        engine::SceneObject& cam = owned->CreateStagedObject("Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();
        canvasObject = &owned->CreateStagedObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<RectTransform>();
        // Parents are created before their children, since each object is given its parent on
        // creation.
        panelObject = &owned->CreateStagedObject("Panel", canvasObject);
        panel = &panelObject->AddComponent<RectTransform>();
        childObject = &owned->CreateStagedObject("Child", panelObject);
        child = &childObject->AddComponent<RectTransform>();
        rt.AdoptScene(std::move(owned));
    }

    engine::Runtime rt;
    engine::Camera* camera = nullptr;
    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::SceneObject* panelObject = nullptr;
    RectTransform* panel = nullptr;
    engine::SceneObject* childObject = nullptr;
    RectTransform* child = nullptr;
};

// Compares to a thousandth of a pixel, because anchors and scale factors leave float rounding.
void ExpectNear(glm::vec2 a, glm::vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheRectangleFromTheBottomLeft) {
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        glm::vec2 min, rectSize;
    };
    // The pivot lands at the anchor point plus the position, and the minimum lies pivot times size
    // below it. In the third case the anchor is (1280, 720), the pivot lands on (1270, 710), and
    // taking off the full 200 x 100 gives (1070, 610). Where the anchors differ, the size is added
    // to the span between them, so a width of 0 yields 1280.
    const std::vector<Case> cases = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335}, {100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1070, 610}, {200, 100}},
        {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {300, 60}, {490, 640}, {300, 60}},
        // Stretched across the width, 80 high at the bottom.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0}, {1280, 80}},
    };
    for (const Case& c : cases) {
        panel->SetAnchors(c.anchorMin, c.anchorMax);
        panel->SetPivot(c.pivot);
        panel->SetAnchoredPosition(c.position);
        panel->SetSizeDelta(c.size);
        const RectTransform::ScreenRect r = panel->Screen();
        ExpectNear(r.min, c.min);
        ExpectNear(r.size, c.rectSize);
    }
}

TEST_F(RectTransformTest, CanvasScaleFollowsTheScreenFromTheReferenceResolution) {
    // Width and height both give 1280 / 640 = 720 / 360 = 2, so the result doesn't depend on how
    // the two are weighted. A position of 10 units then lands on pixel 20, and 50 units measure
    // 100 pixels.
    canvas->SetReferenceResolution({640, 360});
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-5f);
    panel->SetAnchors({0, 0}, {0, 0});
    panel->SetPivot({0, 0});
    panel->SetAnchoredPosition({10, 10});
    panel->SetSizeDelta({50, 50});
    ExpectNear(panel->Screen().min, {20, 20});
    ExpectNear(panel->Screen().size, {100, 100});
    // A resize changes the scale, not the layout's proportions.
    camera->SetScreenSize(640, 360);
    ExpectNear(panel->Screen().min, {10, 10});
}

TEST_F(RectTransformTest, ResizingTheWindowScalesTheLayoutWithoutStretchingIt) {
    // A 200 x 100 box 10 units in from the top-right corner, on landscape, portrait and wide screens.
    panel->SetAnchors({1, 1}, {1, 1});
    panel->SetPivot({1, 1});
    panel->SetAnchoredPosition({-10, -10});
    panel->SetSizeDelta({200, 100});
    const glm::ivec2 screens[] = {{1280, 720}, {640, 360}, {1920, 1080}, {720, 1280}, {1024, 768}, {2560, 1080}};
    // The match value weighs width against height, which matters only on screens whose shape
    // differs from the reference. The expected sizes are therefore taken from the canvas's own
    // factor instead of being fixed numbers.
    for (float match : {0.0f, 0.5f, 1.0f}) {
        canvas->SetMatchWidthOrHeight(match);
        for (glm::ivec2 screen : screens) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " matching " << match);
            camera->SetScreenSize(screen.x, screen.y);
            const float scale = canvas->scaleFactor();
            const RectTransform::ScreenRect r = panel->Screen();
            EXPECT_NEAR(r.size.x / r.size.y, 2.0f, 1e-4f);
            EXPECT_NEAR(r.size.x, 200.0f * scale, 1e-2f);
            // The gap between the box's top-right corner and the screen's must stay 10 units on
            // both axes, whatever the shape of the screen.
            ExpectNear(glm::vec2(screen) - (r.min + r.size), glm::vec2(10.0f * scale));
        }
    }
}

TEST_F(RectTransformTest, ChildrenLayOutInsideTheirParent) {
    panel->SetAnchors({0, 0}, {0, 0});
    panel->SetPivot({0, 0});
    panel->SetAnchoredPosition({100, 100});
    panel->SetSizeDelta({200, 100});
    child->SetAnchors({1, 1}, {1, 1});
    child->SetPivot({1, 1});
    child->SetSizeDelta({20, 10});
    // The panel spans (100, 100) to (300, 200). The child's top-right corner sits on the panel's,
    // so its minimum is (300 - 20, 200 - 10) = (280, 190).
    ExpectNear(child->Screen().min, {280, 190});
}

TEST_F(RectTransformTest, SetScreenPositionPutsThePivotOnTheScreenPoint) {
    canvas->SetReferenceResolution({640, 360});
    // Off-centre anchors and a scale of 2 make the setter account for the parent's rectangle and
    // the canvas scale; with centred anchors at scale 1 a mistake in either could go unnoticed.
    child->SetAnchors({0.2f, 0.7f}, {0.2f, 0.7f});
    child->SetPivot({0.5f, 0});
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(333, 71), glm::vec2(1280, 720)}) {
        child->SetScreenPosition(p);
        ExpectNear(child->Screen().pivot, p);
    }
}

TEST_F(RectTransformTest, RotationAndScaleTurnTheCornersAboutThePivot) {
    panel->SetSizeDelta({100, 50});
    panelObject->transform().SetLocalEulerAngles({0, 0, 90});
    panelObject->transform().SetLocalScale({2, 2, 1});
    const auto corners = panel->ScreenCorners();
    // The turn changes which corner is lowest or leftmost, so the extents are gathered over all
    // corners, starting from values far outside the screen.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (glm::vec2 c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    EXPECT_NEAR(maxX - minX, 100.0f, 1e-2f) << "50 high turned on its side, doubled";
    EXPECT_NEAR(maxY - minY, 200.0f, 1e-2f);
    // The pivot is in the middle of the panel, so turning and scaling leave the centre at (640,
    // 360), the middle of the screen.
    EXPECT_NEAR((minX + maxX) / 2, 640.0f, 1e-2f);
    EXPECT_NEAR((minY + maxY) / 2, 360.0f, 1e-2f);
}

}  // namespace
