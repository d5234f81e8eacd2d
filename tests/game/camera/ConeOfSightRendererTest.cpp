/*
 * Checks that a cone drawn under a camera takes its view from that camera: the cone gets a
 * material and a depth texture of its own, scales itself to the view distance, and hands the
 * material a fresh view matrix each frame. The fixture builds the scene without running it, so a
 * test can still change the cone's fields until it calls Start(). From then on the results are
 * read back through the eye, the renderer and the cone's material.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "game/camera/ConeOfSightRenderer.h"
#include "tests/support/FrameStepper.h"

namespace {

using test::kFrame;

// glm indexes a matrix by column first, so a failure prints [column][row]. The tolerance absorbs
// rounding in the product of two matrices.
void ExpectMatNear(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << "[" << c << "][" << r << "]";
}

// A cone (flat y scale 0.3) drawn in a shared material, with its eye: a 640 x 360 camera. Start() runs the
// first frame.
class ConeOfSightRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        owned = std::make_unique<engine::Scene>(rt, "arena");
        eyeObject = &owned->CreateStagedObject("Eye");
        eyeObject->transform().SetPosition({2, 1.5f, -3});
        eye = &eyeObject->AddComponent<engine::Camera>();
        eye->SetScreenSize(640, 360);
        coneObject = &owned->CreateStagedObject("Cone", eyeObject);
        coneObject->transform().SetLocalScale({1, 0.3f, 1});
        renderer = &coneObject->AddComponent<engine::MeshRenderer>();
        renderer->SetMaterial(&shared);
        cone = &coneObject->AddComponent<ConeOfSightRenderer>();
        cone->ViewCamera = eye;
        cone->ViewDistance = 8.0f;
        cone->ViewAngle = 50.0f;
    }
    // Works once per test, because the scene is moved into the runtime and owned is null
    // afterwards. The raw pointers stay good, since the scene object itself doesn't move.
    void Start() {
        rt.AdoptScene(std::move(owned));
        rt.Frame(kFrame);
    }

    // Declared before the runtime so that it is destroyed after it: the renderer in the scene
    // holds a pointer to this material.
    engine::Material shared;
    engine::Runtime rt;
    std::unique_ptr<engine::Scene> owned;
    engine::SceneObject* eyeObject = nullptr;
    engine::Camera* eye = nullptr;
    engine::SceneObject* coneObject = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    ConeOfSightRenderer* cone = nullptr;
};

TEST_F(ConeOfSightRendererTest, TheFirstFrameGivesTheConeItsOwnMaterialAndTheEyeADepthTextureOfItsSize) {
    Start();
    ASSERT_NE(cone->material(), nullptr);
    EXPECT_EQ(renderer->material(), cone->material());
    EXPECT_NE(cone->material(), &shared);
    // Writing the texture to the shared material would show it on every other cone drawn with that
    // material.
    EXPECT_EQ(shared.GetRenderTexture(ConeOfSightRenderer::sViewDepthTexturedID), nullptr);

    engine::RenderTexture* depth = cone->depthTexture();
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->width(), 640);
    EXPECT_EQ(depth->height(), 360);
    EXPECT_EQ(depth->depthBits(), 32);
    EXPECT_TRUE(depth->depthOnly());

    EXPECT_EQ(eye->targetTexture(), depth);
    EXPECT_TRUE(eye->depthOnly());
    EXPECT_FLOAT_EQ(eye->farClip(), 8.0f);
    EXPECT_FLOAT_EQ(eye->fieldOfView(), 50.0f);
    // x and z become twice the view distance, 2 * 8 = 16, so the cone reaches 8 to each side; the
    // flat y scale is kept.
    EXPECT_EQ(coneObject->transform().localScale(), glm::vec3(16, 0.3f, 16));

    EXPECT_EQ(cone->material()->GetRenderTexture(engine::Material::PropertyToID("_ViewDepthTexture")), depth);
    EXPECT_FLOAT_EQ(cone->material()->GetFloat(engine::Material::PropertyToID("_ViewAngle")), 50.0f);
}

TEST_F(ConeOfSightRendererTest, EveryFrameTheEyeRendersOnceAndTheMaterialGetsItsCurrentViewMatrix) {
    Start();
    // Taking the count also resets it, which is why the two frames in each pass below give 2 and
    // not 3.
    EXPECT_EQ(eye->TakeRenderRequests(), 1);
    const int matrixId = engine::Material::PropertyToID("_ViewSpaceMatrix");
    for (const glm::vec3& to : {glm::vec3(0, 2, 0), glm::vec3(-5, 1, 4)}) {
        eyeObject->transform().SetPosition(to);
        eyeObject->transform().SetEulerAngles({10, to.x * 9, 0});
        rt.Frame(kFrame);
        rt.Frame(kFrame);
        EXPECT_EQ(eye->TakeRenderRequests(), 2);
        // The eye has moved since the last pass, so a matrix kept from an earlier pose would
        // differ here.
        ExpectMatNear(cone->material()->GetMatrix(matrixId), eye->projectionMatrix() * eye->worldToCameraMatrix());
    }
}

// A scene file without the eye is refused at load; one built in code is left as it is.
TEST_F(ConeOfSightRendererTest, WithoutItsEyeTheConeIsLeftAsItIs) {
    cone->ViewCamera = nullptr;
    Start();
    rt.Frame(kFrame);
    EXPECT_EQ(renderer->material(), &shared);
    EXPECT_EQ(coneObject->transform().localScale(), glm::vec3(1, 0.3f, 1));
    // The eye is still in the scene; it is only unknown to the cone, so nothing asks it to render.
    EXPECT_EQ(eye->TakeRenderRequests(), 0);
}

}  // namespace
