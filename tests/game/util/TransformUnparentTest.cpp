/*
 * Checks that TransformUnparent leaves its parent on the first frame without moving in the world.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/game/util/UtilFixture.h"

namespace {

class TransformUnparentTest : public test::UtilFixture {};

TEST_F(TransformUnparentTest, DetachesOnTheFirstFrameKeepingTheWorldPosition) {
    scenes.Load(R"({"objects": [{"name": "Holder", "position": [5, 0, 0], "rotation": [0, 90, 0],
        "children": [{"name": "Thing", "position": [0, 1, 2], "components": [{"type": "TransformUnparent"}]}]}]})");
    engine::SceneObject& thing = scenes.Find("Holder/Thing");
    // Read before the frame. The holder is both moved and turned, so keeping the local position
    // instead would fail the check.
    const glm::vec3 world = thing.transform().position();
    Frames(1);
    EXPECT_EQ(thing.transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(thing.transform().position(), world), 0.0f, 1e-4f);
}

}  // namespace
