/*
 * Turns the joint angles of a pose into points in space by multiplying each rotation onto its
 * parent's. The head and arms follow the chest, which follows the body; the legs follow the body
 * directly, so bending the spine does not move them. The constructor does all of this once, and
 * Lowest and Highest then scan the stored head and segments.
 */
#include "engine/anim/StickmanRig.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

constexpr float kSpine = 0.38f;
constexpr float kNeck = 0.05f;
constexpr float kShoulderWidth = 0.2f;
constexpr float kShoulderDrop = 0.06f;
constexpr float kHipWidth = 0.11f;
constexpr float kUpperArm = 0.28f;
constexpr float kForearm = 0.26f;
constexpr float kThigh = 0.36f;
constexpr float kShin = 0.34f;
// Straight legs stand the feet on the floor.
constexpr float kHipHeight = kThigh + kShin + StickmanRig::kLimbRadius;

const glm::vec3 kRight{1.0f, 0.0f, 0.0f};
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};
const glm::vec3 kDown{0.0f, -1.0f, 0.0f};

// A turn about the right axis that moves +y towards +z by `degrees`.
glm::quat Pitch(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kRight);
}
// A turn about the forward axis; positive rolls the top towards -x, so `side` (+1 right, -1 left) flips it.
glm::quat Roll(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kForward);
}

struct Limb {
    glm::vec3 joint;
    glm::vec3 middle;
    glm::vec3 end;
};

// A two-part limb hanging from `root`: swing forward, raise out to `side`, then fold the middle joint
// (`foldSign` +1 folds forward, -1 back).
Limb Hang(const glm::vec3& root, const glm::quat& parent, float side, float swing, float raise, float bend,
          float foldSign, float upper, float lower) {
    // The product acts on the hanging limb from right to left: raise, then swing, then the
    // parent's rotation. The swing is negated because Pitch moves the top forward and so a hanging
    // limb backward; a swing of 90 points the limb along +z.
    const glm::quat upperRot = parent * Pitch(-swing) * Roll(side * raise);
    const glm::vec3 middle = root + upperRot * kDown * upper;
    // Built on the upper part's rotation, so the bend is the angle between the two parts and zero
    // keeps the limb straight.
    const glm::quat lowerRot = upperRot * Pitch(-foldSign * bend);
    return {root, middle, middle + lowerRot * kDown * lower};
}

}  // namespace

StickmanRig::StickmanRig(const StickmanPose& p) {
    // The standing hip height is 0.36 + 0.34 + 0.11 = 0.81, which leaves the ankle joint of a
    // straight leg one limb radius above the floor.
    const glm::vec3 pelvis{0.0f, kHipHeight + p.rootHeight, p.rootForward};
    // The roll is negated because Roll tips the top towards -x while a positive bodyRoll means to
    // the right.
    const glm::quat body = Pitch(p.bodyLean) * Roll(-p.bodyRoll);
    const glm::quat chestRot = body * Pitch(p.spineBend);
    // The spine bends at the pelvis, so the chest point moves along with its rotation.
    const glm::vec3 chest = pelvis + chestRot * glm::vec3(0.0f, kSpine, 0.0f);
    const glm::quat headRot = chestRot * Pitch(p.headTilt);
    head_ = chest + headRot * glm::vec3(0.0f, kNeck + kHeadRadius, 0.0f);
    // The offset is about 0.278 long, which puts the eyes almost exactly on the head's 0.28
    // radius; a new head radius needs new offsets.
    for (int i = 0; i < 2; ++i)
        eyes_[static_cast<std::size_t>(i)] = head_ + headRot * glm::vec3(i == 0 ? -0.11f : 0.11f, 0.05f, 0.25f);
    auto shoulder = [&](float side) {
        return chest + chestRot * glm::vec3(side * kShoulderWidth, -kShoulderDrop, 0.0f);
    };
    auto hip = [&](float side) { return pelvis + body * glm::vec3(side * kHipWidth, 0.0f, 0.0f); };
    segments_[0] = {pelvis, chest, kTorsoRadius};
    segments_[1] = {shoulder(-1.0f), shoulder(1.0f), kLimbRadius};
    segments_[2] = {hip(-1.0f), hip(1.0f), kLimbRadius};
    // Slots 0 to 2 are filled above. The arms take 3 to 6 and the legs 7 to 10, with both parts of
    // the left limb before the right one.
    std::size_t n = 3;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const Limb arm = Hang(shoulder(side), chestRot, side, p.armSwing[i], p.armRaise[i], p.elbowBend[i], 1.0f,
                              kUpperArm, kForearm);
        segments_[n++] = {arm.joint, arm.middle, kLimbRadius};
        segments_[n++] = {arm.middle, arm.end, kLimbRadius};
    }
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const Limb leg =
            Hang(hip(side), body, side, p.legSwing[i], p.legSpread[i], p.kneeBend[i], -1.0f, kThigh, kShin);
        segments_[n++] = {leg.joint, leg.middle, kLimbRadius};
        segments_[n++] = {leg.middle, leg.end, kLimbRadius};
    }
}

// Checking the joints is enough, because a segment with one radius reaches its extreme height at
// an end. On a tie the earlier point stays.
glm::vec3 StickmanRig::Lowest() const {
    glm::vec3 low = head_ - glm::vec3(0.0f, kHeadRadius, 0.0f);
    for (const Segment& s : segments_)
        for (const glm::vec3& p : {s.from, s.to})
            if (p.y - s.radius < low.y) low = p - glm::vec3(0.0f, s.radius, 0.0f);
    return low;
}

// Mirrors Lowest. In the default pose the top of the head wins at 0.81 + 0.38 + 0.05 + 0.56 = 1.8,
// but raised hands can exceed it.
glm::vec3 StickmanRig::Highest() const {
    glm::vec3 high = head_ + glm::vec3(0.0f, kHeadRadius, 0.0f);
    for (const Segment& s : segments_)
        for (const glm::vec3& p : {s.from, s.to})
            if (p.y + s.radius > high.y) high = p + glm::vec3(0.0f, s.radius, 0.0f);
    return high;
}

}  // namespace engine
