/*
 * Blends two poses field by field in a straight line, left and right limbs separately. Angles are
 * mixed as plain numbers and do not take the shorter way round a circle. A field added to the pose
 * must be mixed here too, or the result keeps its default.
 */
#include "engine/anim/StickmanPose.h"

namespace engine {
namespace {

float Mix(float a, float b, float w) {
    // The weight is not clamped, so values outside 0..1 extrapolate. Mixing 10 and 30 at 0.25
    // gives 15.
    return a + (b - a) * w;
}

std::array<float, 2> Mix(const std::array<float, 2>& a, const std::array<float, 2>& b, float w) {
    return {Mix(a[0], b[0], w), Mix(a[1], b[1], w)};
}

}  // namespace

StickmanPose StickmanPose::Blend(const StickmanPose& a, const StickmanPose& b, float w) {
    StickmanPose p;
    p.rootHeight = Mix(a.rootHeight, b.rootHeight, w);
    p.rootForward = Mix(a.rootForward, b.rootForward, w);
    p.bodyLean = Mix(a.bodyLean, b.bodyLean, w);
    p.bodyRoll = Mix(a.bodyRoll, b.bodyRoll, w);
    p.spineBend = Mix(a.spineBend, b.spineBend, w);
    p.headTilt = Mix(a.headTilt, b.headTilt, w);
    p.armSwing = Mix(a.armSwing, b.armSwing, w);
    p.armRaise = Mix(a.armRaise, b.armRaise, w);
    p.elbowBend = Mix(a.elbowBend, b.elbowBend, w);
    p.legSwing = Mix(a.legSwing, b.legSwing, w);
    p.legSpread = Mix(a.legSpread, b.legSpread, w);
    p.kneeBend = Mix(a.kneeBend, b.kneeBend, w);
    return p;
}

}  // namespace engine
