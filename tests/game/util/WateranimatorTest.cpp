/*
 * Checks that Wateranimator scrolls the texture of its own renderer only, although a second
 * renderer is loaded with the same material.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/util/UtilFixture.h"

namespace {

class WateranimatorTest : public test::UtilFixture {
  protected:
    WateranimatorTest() {
        // Written before a test loads its scene, which refers to this material by name.
        scenes.WriteFile("data/Water.json", R"({"type": "Material", "fields": {"texture": "water"}})");
    }
};

TEST_F(WateranimatorTest, TheDefaultsScrollTheOwnMaterialByATenthPerSecondWithoutWrapping) {
    scenes.Load(R"({"objects": [
        {"name": "Water", "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "Water"},
                                         {"type": "Wateranimator"}]},
        {"name": "Shore", "components": [{"type": "MeshRenderer", "mesh": "plane", "material": "Water"}]}]})");
    // Long enough for the offset to pass 1: 12 s at 0.1 per second gives 1.2, where a wrapped
    // offset would read 0.2.
    scenes.Step(12.0);
    const auto& water = scenes.Get<engine::MeshRenderer>("Water");
    const glm::vec2 offset = water.material()->GetTextureOffset(engine::Material::kMainTex);
    EXPECT_NEAR(offset.x, 1.2f, 0.03f);
    EXPECT_NEAR(offset.y, 1.2f, 0.03f);
    EXPECT_EQ(scenes.Get<engine::MeshRenderer>("Shore").material()->textureOffset(), glm::vec2(0.0f))
        << "the shared material does not move";
}

}  // namespace
