/*
 * Checks that an engine::Lifetime component hides its object once its seconds have passed since
 * the object was shown. SetUp builds a scene with a one-second effect and hands it to the runtime,
 * and the tests then step simulated time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Lifetime.h"
#include "tests/support/FrameStepper.h"

namespace {

class LifetimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto s = std::make_unique<engine::Scene>(runtime, "t");
        effect = &s->CreateStagedObject("Burst");
        effect->AddComponent<engine::Lifetime>().seconds = 1.0f;
        runtime.AdoptScene(std::move(s));
    }
    void Seconds(double s) { test::StepSeconds(runtime, s); }

    engine::Runtime runtime;
    engine::SceneObject* effect = nullptr;
};

TEST_F(LifetimeTest, HidesItsObjectThatLongAfterBeingShown) {
    Seconds(0.95);
    EXPECT_TRUE(effect->activeSelf());
    Seconds(0.1);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(LifetimeTest, ShownAgainItCountsFromTheNewShowing) {
    Seconds(0.5);
    effect->SetActive(false);
    effect->SetActive(true);  // the first showing's call must not cut this one short
    // This ends 1.2 s after the first showing but 0.7 s after the second, so the object must still
    // be visible. Another 0.4 s makes 1.1 s and hides it.
    Seconds(0.7);
    EXPECT_TRUE(effect->activeSelf());
    Seconds(0.4);
    EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
