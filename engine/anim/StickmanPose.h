#pragma once

#include <array>

namespace engine {

// Joint angles of the stickman rig, in degrees, plus where the body as a whole sits. Index 0 of the paired
// limbs is the left side, 1 the right. Positive swings move a limb forward, positive raises move it out to its
// side, positive bends fold elbows forward and knees back.
struct StickmanPose {
    float rootHeight = 0.0f;  // added to the standing hip height
    float rootForward = 0.0f;
    float bodyLean = 0.0f;   // whole body about the hips, forward
    float bodyRoll = 0.0f;   // whole body about the hips, to the right
    float spineBend = 0.0f;  // chest over the hips, forward
    float headTilt = 0.0f;   // forward
    std::array<float, 2> armSwing{};
    std::array<float, 2> armRaise{};
    std::array<float, 2> elbowBend{};
    std::array<float, 2> legSwing{};
    std::array<float, 2> legSpread{};
    std::array<float, 2> kneeBend{};

    // `a` at w = 0, `b` at w = 1, every angle in between.
    static StickmanPose Blend(const StickmanPose& a, const StickmanPose& b, float w);
};

}  // namespace engine
