/*
 * Checks the swing of TransformKacheli around the Z axis by stepping single frames and keeping the
 * smallest and largest angle seen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "tests/game/util/UtilFixture.h"

namespace {

class TransformKacheliTest : public test::UtilFixture {
  protected:
    // The signed local Z angle, -180..180.
    static float Z(const engine::SceneObject& o) {
        const float z = o.transform().localEulerAngles().z;
        // Without this an angle just below zero could read as nearly 360 and spoil the minimum and
        // maximum; 345 becomes -15.
        return z > 180.0f ? z - 360.0f : z;
    }
    // The smallest and largest Z angle over `frames` frames.
    std::pair<float, float> Swing(const engine::SceneObject& o, int frames) {
        float lo = Z(o), hi = Z(o);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            lo = std::min(lo, Z(o));
            hi = std::max(hi, Z(o));
        }
        return {lo, hi};
    }
};

// speed 6 swings 60 degrees per second: 1 degree a frame.
TEST_F(TransformKacheliTest, SwingsAngleDegreesToEachSideOfTheRestAngleAndZeroesTheOtherAxes) {
    engine::SceneObject& sign =
        LoadThing(R"([{"type": "TransformKacheli", "speed": 6, "angle": 20}])", R"("rotation": [10, 30, 5], )");
    // From the rest angle it takes 20 frames to one end and 40 more to the other, so 150 frames
    // reach both.
    const auto [lo, hi] = Swing(sign, 150);
    // The tolerance allows for one step of 1 degree at the turning point.
    EXPECT_NEAR(hi, 5.0f + 20.0f, 1.01f);
    EXPECT_NEAR(lo, 5.0f - 20.0f, 1.01f);
    EXPECT_NEAR(sign.transform().localEulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(sign.transform().localEulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(TransformKacheliTest, WithAngleZeroItOscillatesOneStepAboveAndBelowTheRestAngle) {
    engine::SceneObject& sign = LoadThing(R"([{"type": "TransformKacheli", "speed": 6, "angle": 0}])");
    const auto [lo, hi] = Swing(sign, 30);
    EXPECT_NEAR(hi, 1.0f, 0.01f);
    EXPECT_NEAR(lo, -1.0f, 0.01f);
}

}  // namespace
