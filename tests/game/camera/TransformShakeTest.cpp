/*
 * Checks a scale pulse that runs in the physics step, with x and y each swinging between their own
 * bounds at their own speed. A direction flag per axis tells whether the value grows or shrinks,
 * and it flips once the value has passed a bound. The tests advance whole physics steps and read
 * the component's values, its flags and the resulting scale.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/camera/TransformShake.h"
#include "tests/support/FrameStepper.h"

namespace {

using test::kFrame;

// A pulse of x between 1 and 2 at 5 per second (0.1 per step), starting to grow, and of y between 0.5 and 1
// at 2.5 per second (0.05 per step), starting to shrink.
class TransformShakeTest : public ::testing::Test {
  protected:
    // No frame is run here, so the first step a test takes is also the first one of the pulse.
    void SetUp() override {
        auto owned = std::make_unique<engine::Scene>(rt, "arena");
        pulsing = &owned->CreateStagedObject("Ring");
        pulse = &pulsing->AddComponent<TransformShake>();
        pulse->startX = 1.0f;
        pulse->endX = 2.0f;
        pulse->Xspeed = 5.0f;
        pulse->xWay = true;
        pulse->startY = 0.5f;
        pulse->endY = 1.0f;
        pulse->Yspeed = 2.5f;
        pulse->yWay = false;
        rt.AdoptScene(std::move(owned));
    }

    // Runs frames until `n` more physics steps have run.
    void Steps(int n) { test::StepPhysics(rt, n); }
    glm::vec3 scale() const { return pulsing->transform().localScale(); }

    engine::Runtime rt;
    engine::SceneObject* pulsing = nullptr;
    TransformShake* pulse = nullptr;
};

TEST_F(TransformShakeTest, EachStepMovesBothAxesAndAShrinkingValueTurnsOncePastItsStart) {
    struct Row {
        float x, y;
        bool yWay;
    };
    // y starts at 0.5 and shrinks first: 0.5 - 0.05 = 0.45 lies below its start, so the flag turns
    // to growing within that same step and the next value is 0.5 again.
    const std::vector<Row> rows = {
        {1.1f, 0.45f, true},
        {1.2f, 0.5f, true},
        {1.3f, 0.55f, true},
        {1.4f, 0.6f, true},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        Steps(1);
        EXPECT_NEAR(pulse->x, rows[i].x, 1e-5f);
        EXPECT_NEAR(pulse->y, rows[i].y, 1e-5f);
        EXPECT_EQ(pulse->yWay, rows[i].yWay);
        // The pulse writes the whole scale, and z becomes 0.
        EXPECT_EQ(scale(), glm::vec3(pulse->x, pulse->y, 0.0f));
    }
    // The fixture doesn't set this pointer; the component fills it with its own transform.
    EXPECT_EQ(pulse->t, &pulsing->transform());
}

TEST_F(TransformShakeTest, BothAxesSwingBetweenTheirBoundsOvershootingByAtMostOneStep) {
    std::vector<int> xTurns;
    bool xWas = pulse->xWay;
    for (int step = 1; step <= 60; ++step) {
        Steps(1);
        // A bound is noticed only after it has been passed, so a value may lie one step outside;
        // the last term is for float rounding.
        EXPECT_GE(pulse->x, 1.0f - 0.1f - 1e-5f);
        EXPECT_LE(pulse->x, 2.0f + 0.1f + 1e-5f);
        EXPECT_GE(pulse->y, 0.5f - 0.05f - 1e-5f);
        EXPECT_LE(pulse->y, 1.0f + 0.05f + 1e-5f);
        if (pulse->xWay != xWas) xTurns.push_back(step);
        xWas = pulse->xWay;
    }
    // x passes 2 on step 11 (2.1) and 1 on step 22 (0.9), and so on.
    ASSERT_GE(xTurns.size(), 4u);
    // The tolerance is needed because ten float additions of 0.1 may end just above 2, which makes
    // the turn come on step 10 instead of 11.
    EXPECT_NEAR(xTurns[0], 11, 1);
    EXPECT_NEAR(xTurns[1] - xTurns[0], 11, 1);
}

}  // namespace
