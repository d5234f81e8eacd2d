/*
 * Draws small scenes into an off-screen context and judges the renderer by the pixels read back
 * and by its statistics. The fixture builds a camera and a floor, tests add objects, and Draw()
 * renders them into an image. World points become pixels through the camera's own
 * WorldToScreenPoint; screen y counts from the bottom and image rows from the top, so lookups flip
 * y. InterfaceDrawTest adds canvas elements to the same scene through the `build` hook.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/support/FrameStepper.h"

namespace {

using test::GlTestContext;

constexpr int kW = GlTestContext::kWidth;
constexpr int kH = GlTestContext::kHeight;

// Compares the channels with each other, so red still counts when shaded: (130, 40, 40) passes,
// while a grey pixel has equal channels and fails at any brightness.
bool IsRed(glm::u8vec4 p) {
    return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b;
}
bool IsBright(glm::u8vec4 p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}

// A small arena like a level's: the camera high and behind looking 55 degrees down at a grey floor.
class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string why = gl.Open();
        // GTEST_SKIP returns from SetUp and the test body does not run, so the pointers still null
        // at this point are not used.
        if (!why.empty()) GTEST_SKIP() << "no OpenGL context: " << why;
        floorMaterial.SetColor({0.5f, 0.5f, 0.5f, 1});
        red.SetColor({0.9f, 0.1f, 0.1f, 1});
        auto owned = std::make_unique<engine::Scene>(rt, "t");
        // Taken before the move below empties `owned`; the runtime owns the scene from then on.
        scene = owned.get();
        engine::SceneObject& cam = owned->CreateStagedObject("Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 11, -8});
        cam.transform().SetEulerAngles({55, 0, 0});
        camera = &cam.AddComponent<engine::Camera>();
        // Must equal the size Draw() passes to Render, or WorldToScreenPoint would name other
        // pixels than the ones drawn.
        camera->SetScreenSize(kW, kH);
        camera->SetBackgroundColor({0, 0, 0, 1});
        engine::SceneObject& floor = owned->CreateStagedObject("Floor");
        // Lowering the floor by half its height of 1 puts its top at y = 0, the level the figures
        // stand on.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.transform().SetLocalScale({20, 1, 20});
        floor.AddComponent<engine::MeshRenderer>().SetMaterial(&floorMaterial);
        // Runs before the scene is adopted, while objects can still be staged.
        build(*owned);
        rt.AdoptScene(std::move(owned));
        rt.Frame(test::kFrame);
    }

    engine::SceneObject& AddStickman(engine::Scene& s, glm::vec3 at) {
        engine::SceneObject& man = s.CreateObject("Man");
        man.transform().SetPosition(at);
        auto& r = man.AddComponent<engine::MeshRenderer>();
        r.SetMesh("stickman");
        r.SetMaterial(&red);
        return man;
    }

    engine::ImageRgba Draw() {
        // GL calls act on the current context, so it is bound before rendering and reading back.
        gl.context->Bind();
        gl.renderer->Render(*scene, rt.input(), kW, kH);
        return gl.context->ReadPixels();
    }

    // Pixels matching `pred` inside (or, with outside, beyond) the screen box, y from the bottom.
    template <class Pred>
    static int Count(const engine::ImageRgba& img, glm::vec2 min, glm::vec2 max, bool outside, Pred pred) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // Takes the pixel's centre and flips the row: of 360 rows, row 0 lies at y = 359.5
                // and row 359 at 0.5.
                const glm::vec2 p(x + 0.5f, img.height() - y - 0.5f);
                const bool in = p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
                // With `outside` false this keeps pixels in the box; with true it keeps the rest.
                if (in != outside && pred(img.At(x, y))) ++n;
            }
        return n;
    }

    GlTestContext gl;
    engine::Runtime rt;
    engine::Scene* scene = nullptr;
    engine::Camera* camera = nullptr;
    engine::Material floorMaterial, red;
    // Does nothing by default; a derived fixture must assign it before calling this class's SetUp.
    std::function<void(engine::Scene&)> build = [](engine::Scene&) {};
};

TEST_F(RendererTest, AStickmanShowsInItsColourAtItsProjectedPoint) {
    for (glm::vec3 at : {glm::vec3(0, 0, 0), glm::vec3(4, 0, 3), glm::vec3(-5, 0, -2)}) {
        SCOPED_TRACE(testing::Message() << "at " << at.x << "," << at.z);
        engine::SceneObject& man = AddStickman(*scene, at);
        const engine::ImageRgba img = Draw();
        const glm::vec3 chest = camera->WorldToScreenPoint(at + glm::vec3(0, 1.1f, 0));
        // Drops the depth and keeps the pixel. The 16 pixel box around it must hold some red, and
        // the 120 pixel box must hold all of it.
        const glm::vec2 c(chest);
        EXPECT_GT(Count(img, c - 8.0f, c + 8.0f, false, IsRed), 10);
        EXPECT_EQ(Count(img, c - 60.0f, c + 60.0f, true, IsRed), 0) << "and nowhere else";
        scene->Destroy(man);
        // A frame runs between Destroy and the next position, as a figure still drawn at its old
        // place would break the count outside the box.
        rt.Frame(test::kFrame);
    }
}

TEST_F(RendererTest, TheFloorIsLitAndShadowedUnderTheStickman) {
    AddStickman(*scene, {0, 0, 0}).transform().SetLocalScale({3, 3, 3});
    using Quality = engine::Renderer::ShadowQuality;
    for (Quality quality : {Quality::Soft, Quality::Fast}) {
        SCOPED_TRACE(quality == Quality::Soft ? "soft shadows" : "fast shadows");
        gl.renderer->SetShadowQuality(quality);
        const engine::ImageRgba img = Draw();
        auto luminance = [&](glm::vec3 world) {
            const glm::vec3 s = camera->WorldToScreenPoint(world);
            const glm::u8vec4 p = img.At(static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y));
            // The bytes are promoted to int, so the sum runs from 0 to 765 without wrapping.
            return p.r + p.g + p.b;
        };
        EXPECT_GT(luminance({-6, 0, 6}), 150) << "the open floor is lit";
        // The default sun shines towards +x and +z: the shadow of a tall figure falls there.
        int darker = 0;
        // Seven samples, d = 1 to 4 in steps of 0.5, walk away from the figure along the sun's
        // direction on the ground. Two of them more than 30 darker than the open floor are enough,
        // so samples that miss the shadow don't fail the test.
        for (float d = 1.0f; d <= 4.0f; d += 0.5f)
            if (luminance(glm::vec3(0.45f, 0, 0.35f) * d * 1.2f + glm::vec3(0.3f, 0, 0.3f)) <
                luminance({-6, 0, 6}) - 30)
                ++darker;
        EXPECT_GE(darker, 2);
    }
}

TEST_F(RendererTest, TheCheckerFloorShowsItsTwoTonesOnEitherSideOfASquaresEdge) {
    floorMaterial.SetTexture("checker");
    const engine::ImageRgba img = Draw();
    auto green = [&](glm::vec3 world) {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return static_cast<float>(img.At(static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y)).g);
    };
    // Once across the floor the texture repeats two squares each way, so one edge runs along x = 0; points
    // mirrored across it are lit and seen alike.
    for (float z : {-3.0f, 4.0f}) {
        SCOPED_TRACE(testing::Message() << "at z " << z);
        const float left = green({-5, 0, z});
        const float right = green({5, 0, z});
        // Dividing the darker tone by the brighter cancels the light the two points share, and it
        // doesn't matter which side is the dark one.
        EXPECT_NEAR(std::min(left, right) / std::max(left, right), 0.86f, 0.02f);
        const float atEdge = green({0, 0, z});
        EXPECT_LT(atEdge, (left + right) / 2) << "the two tones blend at the edge, darkened by the bevel";
    }
}

TEST_F(RendererTest, TheGridFloorIsDarkerOnItsLinesThanInsideItsCells) {
    floorMaterial.SetTexture("grid");
    const engine::ImageRgba img = Draw();
    // In a cell 2.5 wide, 1.25 is the middle: each line point below lies on one line and halfway
    // between two crossing ones, and the point they are compared with is the centre of a cell.
    auto green = [&](glm::vec3 world) {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return static_cast<int>(img.At(static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y)).g);
    };
    // Eight cells across the floor each way, 2.5 units wide: a line along x = 0 and one along z = 0.
    for (glm::vec3 line : {glm::vec3(0, 0, 1.25f), glm::vec3(1.25f, 0, 0)})
        EXPECT_LT(green(line), green({1.25f, 0, 1.25f}) - 5) << "line at " << line.x << "," << line.z;
}

TEST_F(RendererTest, ManyStickmenAndParticlesDrawInAFewInstancedCalls) {
    // Six columns by five rows, with x from -5 to 5 and z from -4 to 4, which keeps the crowd on
    // the floor.
    for (int i = 0; i < 30; ++i)
        AddStickman(*scene, {static_cast<float>(i % 6) * 2 - 5, 0, static_cast<float>(i / 6) * 2 - 4})
            .AddComponent<engine::Outline>();
    engine::SceneObject& fx = scene->CreateObject("Fx");
    fx.AddComponent<engine::ParticleSystem>().Emit(150);
    Draw();
    // The floor adds one call per stretch of screen with and without shadows in reach: a handful.
    EXPECT_LE(gl.renderer->stats().drawCalls, 24);
    // At least 600 instances against at most 24 calls shows that parts are drawn in batches, not
    // one by one.
    EXPECT_GE(gl.renderer->stats().instances, 30u * 20u);
    EXPECT_GT(gl.renderer->stats().particles, 100u);
}

TEST_F(RendererTest, AnOutlinedStickmanHasARimOfTheOutlineColourAroundItOnly) {
    engine::SceneObject& man = AddStickman(*scene, {0, 0, 0});
    man.transform().SetLocalScale({3, 3, 3});
    auto& outline = man.AddComponent<engine::Outline>();
    outline.SetColor({0.1f, 0.9f, 0.1f, 1});
    outline.SetWidth(0.1f);
    const engine::ImageRgba img = Draw();
    // Judged by ratio like IsRed, so neither the red body nor the grey floor counts as rim.
    auto isGreen = [](glm::u8vec4 p) { return p.g > 150 && p.g > 2 * p.r && p.g > 2 * p.b; };
    const glm::vec2 c(camera->WorldToScreenPoint({0, 2.5f, 0}));
    EXPECT_GT(Count(img, c - 100.0f, c + 100.0f, false, isGreen), 150);
    EXPECT_EQ(Count(img, c - 150.0f, c + 150.0f, true, isGreen), 0);
    EXPECT_GT(Count(img, c - 100.0f, c + 100.0f, false, IsRed), 1000) << "the rim does not cover the body";
}

// A red box in the air with a green outline, and maybe a wall between it and the camera.
TEST_F(RendererTest, OutlineModesShowTheRimInViewBehindAWallOrBoth) {
    using Mode = engine::Outline::Mode;
    struct Case {
        Mode mode;
        bool wall;
        bool rimSeen;
    };
    // Without the wall the visible mode shows a rim and the hidden mode none; with the wall it is
    // the other way round. OutlineAll shows one both times.
    const Case cases[] = {
        {Mode::OutlineVisible, false, true}, {Mode::OutlineVisible, true, false}, {Mode::OutlineAll, false, true},
        {Mode::OutlineAll, true, true},      {Mode::OutlineHidden, false, false}, {Mode::OutlineHidden, true, true},
    };
    const glm::vec3 centre(0, 1.5f, 2);
    engine::SceneObject& box = scene->CreateObject("Box");
    box.transform().SetPosition(centre);
    box.transform().SetLocalScale({2, 2, 2});
    box.AddComponent<engine::MeshRenderer>().SetMaterial(&red);
    auto& outline = box.AddComponent<engine::Outline>();
    outline.SetColor({0.1f, 0.9f, 0.1f, 1});
    outline.SetWidth(0.15f);
    engine::SceneObject& wall = scene->CreateObject("Wall");
    // The wall has to cross the line of sight from (0, 11, -8) to the box at (0, 1.5, 2). At z =
    // -1 that line is 70% of the way along, at height 11 - 0.7 x 9.5 = 4.35, and the wall reaches
    // from 0 to 6.
    wall.transform().SetPosition({0, 3, -1});
    wall.transform().SetLocalScale({8, 6, 0.5f});
    wall.AddComponent<engine::MeshRenderer>().SetMaterial(&floorMaterial);
    auto isGreen = [](glm::u8vec4 p) { return p.g > 150 && p.g > 2 * p.r && p.g > 2 * p.b; };
    const glm::vec2 c(camera->WorldToScreenPoint(centre));
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(k.mode)
                                        << (k.wall ? " behind the wall" : " in view"));
        outline.SetMode(k.mode);
        // Mode and wall are both set for every case, so no case depends on the one before it.
        wall.SetActive(k.wall);
        const engine::ImageRgba img = Draw();
        const int rim = Count(img, c - 80.0f, c + 80.0f, false, isGreen);
        if (k.rimSeen)
            EXPECT_GT(rim, 100);
        else
            EXPECT_EQ(rim, 0);
        EXPECT_EQ(Count(img, c - 120.0f, c + 120.0f, true, isGreen), 0) << "only around the box";
        // The 40 pixel square holds about 1600 pixels. Comparing two booleans checks both
        // directions: mostly red in view, and not so behind the wall.
        EXPECT_EQ(Count(img, c - 20.0f, c + 20.0f, false, IsRed) > 1000, !k.wall) << "the rim never covers the box";
    }
}

TEST_F(RendererTest, ARoundBodyIsBrightestOnItsSunlitSide) {
    engine::SceneObject& ball = scene->CreateObject("Ball");
    const glm::vec3 centre(0, 2, 0);
    ball.transform().SetPosition(centre);
    ball.transform().SetLocalScale({4, 4, 4});
    auto& r = ball.AddComponent<engine::MeshRenderer>();
    r.SetMesh("sphere");
    r.SetMaterial(&floorMaterial);
    const engine::ImageRgba img = Draw();
    auto luminance = [&](glm::vec3 normal) {
        const glm::vec3 s = camera->WorldToScreenPoint(centre + glm::normalize(normal) * 1.9f);
        const glm::u8vec4 p = img.At(static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y));
        return p.r + p.g + p.b;
    };
    // The default sun shines along (0.45, -1, 0.35); both points are on the side facing the camera.
    EXPECT_GT(luminance({-0.45f, 1, -0.35f}), luminance({1, 0, -0.5f}) + 90);
}

TEST_F(RendererTest, WhatTheCameraCannotSeeIsSkippedAndWhatTheLightCannotReachCastsNoShadow) {
    Draw();
    // `auto` without a reference takes a copy, so the baseline keeps its numbers when later draws
    // change the statistics.
    const auto floorOnly = gl.renderer->stats();
    struct Case {
        glm::vec3 at;
        bool seen;
        bool castsShadow;
    };
    const Case cases[] = {
        {{0, 0, 2}, true, true},      // in front of the camera
        {{0, 0, -14}, false, true},   // behind it, still inside the sun's square around the view
        {{-80, 0, 2}, false, false},  // far off to the side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.z);
        engine::SceneObject& man = AddStickman(*scene, c.at);
        Draw();
        const auto& stats = gl.renderer->stats();
        // `instances` grows even for a figure that is neither seen nor casting a shadow; the other
        // two counters show what remains after the view and light tests.
        EXPECT_GT(stats.instances, floorOnly.instances);
        EXPECT_EQ(stats.drawnInstances > floorOnly.drawnInstances, c.seen);
        EXPECT_EQ(stats.shadowInstances > floorOnly.shadowInstances, c.castsShadow);
        // The figure has to go before the next case, since each one is compared with the floor
        // alone.
        scene->Destroy(man);
        rt.Frame(test::kFrame);
    }
}

class InterfaceDrawTest : public RendererTest {
  protected:
    void SetUp() override {
        // Assigned before the base SetUp, which calls it. The pointers it fills stay null if the
        // base skips for lack of GL.
        build = [this](engine::Scene& s) {
            engine::SceneObject& canvas = s.CreateStagedObject("Canvas");
            // A reference resolution equal to the screen's size keeps one canvas unit at one
            // pixel, so the numbers below can be read as pixels.
            canvas.AddComponent<engine::Canvas>().SetReferenceResolution({kW, kH});
            label = &s.CreateStagedObject("Label", &canvas);
            labelRect = &label->AddComponent<engine::RectTransform>();
            // Anchors and pivot are all the top left corner, so the label covers x 40 to 340 and,
            // from the bottom, y 270 to 330.
            labelRect->SetAnchors({0, 1}, {0, 1});
            labelRect->SetPivot({0, 1});
            labelRect->SetAnchoredPosition({40, -30});
            labelRect->SetSizeDelta({300, 60});
            auto& text = label->AddComponent<engine::Text>();
            text.SetText("Level 12");
            text.SetFontSize(40);
            picture = &s.CreateStagedObject("Picture", &canvas);
            auto& rect = picture->AddComponent<engine::RectTransform>();
            // Here all are the bottom right corner: the picture covers x 540 to 620 and y 20 to
            // 100, the box the tests below count in.
            rect.SetAnchors({1, 0}, {1, 0});
            rect.SetPivot({1, 0});
            rect.SetAnchoredPosition({-20, 20});
            rect.SetSizeDelta({80, 80});
            image = &picture->AddComponent<engine::Image>();
            image->SetColor({1, 0, 0, 1});
        };
        RendererTest::SetUp();
    }
    engine::SceneObject* label = nullptr;
    engine::RectTransform* labelRect = nullptr;
    engine::SceneObject* picture = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(InterfaceDrawTest, ALabelsPixelsAppearInsideItsRectangle) {
    const engine::ImageRgba img = Draw();
    const auto r = labelRect->Screen();
    EXPECT_GT(Count(img, r.min, r.min + r.size, false, IsBright), 200);
    // The margin of 4 pixels allows glyph edges to reach slightly over the rectangle.
    EXPECT_EQ(Count(img, r.min - 4.0f, r.min + r.size + 4.0f, true, IsBright), 0);
}

TEST_F(InterfaceDrawTest, AHiddenOrDisabledImageDrawsNothing) {
    const glm::vec2 min(kW - 100, 20), max(kW - 20, 100);
    // Nine tenths of the 6400 pixels, 5760, leaves room for differences along the edges.
    EXPECT_GT(Count(Draw(), min, max, false, IsRed), 80 * 80 * 9 / 10);
    picture->SetActive(false);
    EXPECT_EQ(Count(Draw(), {0, 0}, {kW, kH}, false, IsRed), 0);
    // Active again, so that the last count depends on the image's own enabled flag alone.
    picture->SetActive(true);
    image->SetEnabled(false);
    EXPECT_EQ(Count(Draw(), {0, 0}, {kW, kH}, false, IsRed), 0);
}

TEST_F(InterfaceDrawTest, FillAmountDrawsThatPartOfTheImage) {
    image->SetFillAmount(0.5f);
    const engine::ImageRgba img = Draw();
    // Half of 80 is 40, so the fill ends at x = 580. The two counts stop 2 pixels short of it, at
    // 578 and 582, so a blended column at the edge affects neither.
    EXPECT_GT(Count(img, {kW - 100, 20}, {kW - 62, 100}, false, IsRed), 38 * 80 * 9 / 10);
    EXPECT_EQ(Count(img, {kW - 58, 20}, {kW - 20, 100}, false, IsRed), 0);
}

}  // namespace
