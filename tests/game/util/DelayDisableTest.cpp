#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/game/util/UtilFixture.h"

namespace {

class DelayDisableTest : public test::UtilFixture {};

TEST_F(DelayDisableTest, HidesTheObjectAfterItsLifeTime) {
    engine::SceneObject& thing = LoadThing(R"([{"type": "DelayDisable", "lifeTime": 0.5}])");
    scenes.Step(0.45);
    EXPECT_TRUE(thing.activeSelf());
    scenes.Step(0.1);
    EXPECT_FALSE(thing.activeSelf());
}

// With the defaults' proportions scaled down: 1 s of life, shrinking from 0.5 s, from an X scale of 2.
TEST_F(DelayDisableTest, ShrinksAllAxesFromTheXScaleToNothingBeforeHiding) {
    engine::SceneObject& thing =
        LoadThing(R"([{"type": "DelayDisable", "lifeTime": 1, "sizeDecrease": true, "sizeDecreaseDelay": 0.5}])",
                  R"("scale": [2, 3, 4], )");
    scenes.Step(0.4);
    EXPECT_EQ(thing.transform().localScale(), glm::vec3(2, 3, 4)) << "untouched before the delay";
    scenes.Step(0.35);  // about half way through the shrinking
    const glm::vec3 s = thing.transform().localScale();
    EXPECT_NEAR(s.x, 1.0f, 0.1f);
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.x, s.z);
    scenes.Step(0.2);  // 0.05 s before the end: a tenth of the size is left
    EXPECT_NEAR(thing.transform().localScale().x, 0.2f, 0.1f);
    scenes.Step(0.1);
    EXPECT_FALSE(thing.activeSelf());
}

TEST_F(DelayDisableTest, ShownAgainAfterHidingItStaysShownWithTheScaleTheShrinkingLeft) {
    engine::SceneObject& thing =
        LoadThing(R"([{"type": "DelayDisable", "lifeTime": 0.5, "sizeDecrease": true, "sizeDecreaseDelay": 0.25}])");
    scenes.Step(0.6);
    ASSERT_FALSE(thing.activeSelf());
    const glm::vec3 left = thing.transform().localScale();
    thing.SetActive(true);
    scenes.Step(1.0);
    EXPECT_TRUE(thing.activeSelf());
    EXPECT_EQ(thing.transform().localScale(), left);
}

}  // namespace
