/*
 * Checks how a MeshRenderer moves between a shared material and its own copy. OwnMaterial() takes
 * the current material's values and makes the copy the one in use; SetMaterial() puts a shared one
 * back, and the next OwnMaterial() refills the same copy. Tests compare addresses to see which
 * material is in use.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Material;
using engine::MeshRenderer;

class MeshRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shared.SetName("Body");
        shared.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        shared.SetTexture("checker");
        shared.SetTextureOffset({0.5f, 0.25f});
        // This one differs from `shared` in name, colour, texture and the unlit flag, so values
        // left over from an earlier copy show up in ExpectSameLook.
        other.SetName("Damaged");
        other.SetColor({1, 0, 0, 1});
        other.SetUnlit(true);
        auto owned = std::make_unique<engine::Scene>(rt, "t");
        renderer = &owned->CreateStagedObject("Mesh").AddComponent<MeshRenderer>();
        renderer->SetMaterial(&shared);
        rt.AdoptScene(std::move(owned));
    }
    static void ExpectSameLook(const Material& a, const Material& b) {
        EXPECT_EQ(a.name(), b.name());
        EXPECT_EQ(a.color(), b.color());
        EXPECT_EQ(a.texture(), b.texture());
        EXPECT_EQ(a.unlit(), b.unlit());
        EXPECT_EQ(a.textureOffset(), b.textureOffset());
    }

    // Declared before the runtime and so destroyed after it: the renderer holds plain pointers to
    // these.
    Material shared, other;
    engine::Runtime rt;
    MeshRenderer* renderer = nullptr;
};

TEST_F(MeshRendererTest, OwnMaterialIsACopyThatIsDrawnFromThenOnAndLeavesTheSharedOneAlone) {
    Material& own = renderer->OwnMaterial();
    EXPECT_NE(&own, &shared);
    ExpectSameLook(own, shared);
    EXPECT_EQ(renderer->material(), &own);

    own.SetColor({0, 1, 0, 1});
    EXPECT_EQ(shared.color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(&renderer->OwnMaterial(), &own) << "asked again, the same copy with its changes";
    EXPECT_EQ(own.color(), glm::vec4(0, 1, 0, 1));
}

TEST_F(MeshRendererTest, AfterASharedMaterialIsSetTheOwnCopyTakesItsValuesAndKeepsItsAddress) {
    Material& own = renderer->OwnMaterial();
    renderer->SetMaterial(&other);
    EXPECT_EQ(renderer->material(), &other);

    // The copy is refilled, not replaced, so a reference handed out earlier stays valid; the next
    // line reads through one.
    EXPECT_EQ(&renderer->OwnMaterial(), &own);
    ExpectSameLook(own, other);
    EXPECT_EQ(renderer->material(), &own);
}

TEST_F(MeshRendererTest, WithoutAMaterialTheOwnCopyHasDefaultValues) {
    // Black first, so that the white found below can only come from the reset to default values.
    renderer->OwnMaterial().SetColor({0, 0, 0, 1});
    renderer->SetMaterial(nullptr);
    const Material& own = renderer->OwnMaterial();
    EXPECT_EQ(own.color(), glm::vec4(1.0f));
    EXPECT_EQ(own.texture(), "");
    EXPECT_FALSE(own.unlit());
}

}  // namespace
