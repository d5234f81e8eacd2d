/*
 * Computes a stickman pose from a clip and a playback time with closed-form curves, mostly sine
 * waves. Nothing is stored between calls, so the same clip and time give the same pose and the
 * time may jump freely. An integer condition is first range-checked and cast to a clip, then
 * EvaluateClip dispatches to one function per clip. Some clips build on others: both runs share
 * their leg motion, the bomb clips replace the arms of another pose, and standing up blends from
 * seated to idle. Fields a clip leaves alone keep the pose's zero defaults.
 */
#include "engine/anim/StickmanClip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTau = 6.2831853f;

// A sine wave of `hz` cycles per second, in -1..1.
float Wave(float seconds, float hz, float phase = 0.0f) {
    // The phase is in radians and is added after the time term, so kTau / 4 turns the sine into a
    // cosine.
    return std::sin(seconds * hz * kTau + phase);
}

StickmanPose Idle(float t) {
    StickmanPose p;
    // One breath takes 2 seconds and the head sway below takes 4, so the whole pose repeats every
    // 4 seconds.
    const float breath = Wave(t, 0.5f);
    // Ranges over -0.02..0, so breathing never lifts the hips above their standing height.
    p.rootHeight = -0.01f + 0.01f * breath;
    p.spineBend = 2.0f + 1.5f * breath;
    p.armRaise = {8.0f + 2.0f * breath, 8.0f + 2.0f * breath};
    p.elbowBend = {12.0f, 12.0f};
    p.legSpread = {4.0f, 4.0f};
    p.headTilt = 2.0f * Wave(t, 0.25f);
    return p;
}

// Legs and bob of the run, shared by both running clips.
StickmanPose RunLegs(float t) {
    StickmanPose p;
    constexpr float hz = 2.6f;
    const float s = Wave(t, hz);
    // The absolute value doubles the rate to two bobs per cycle, one for each step. The
    // quarter-cycle phase puts the high point (-0.01) where s is 0 and the legs pass each other,
    // and the low point (-0.06) where they are furthest apart.
    p.rootHeight = -0.06f + 0.05f * std::abs(Wave(t, hz, kTau / 4.0f));
    p.bodyLean = 12.0f;
    p.legSwing = {42.0f * s, -42.0f * s};
    // The knee folds as the leg travels back and straightens as it reaches forward.
    p.kneeBend = {25.0f + 45.0f * std::max(0.0f, -Wave(t, hz, 0.6f)),
                  25.0f + 45.0f * std::max(0.0f, Wave(t, hz, 0.6f))};
    p.bodyRoll = 3.0f * s;
    return p;
}

StickmanPose Run(float t) {
    StickmanPose p = RunLegs(t);
    // Has to use the same 2.6 Hz as RunLegs, or the arms drift out of step. The signs oppose the
    // legs: at s = 1 the left leg is at +42 and the left arm at -50.
    const float s = Wave(t, 2.6f);
    p.armSwing = {-50.0f * s, 50.0f * s};
    p.armRaise = {10.0f, 10.0f};
    p.elbowBend = {75.0f, 75.0f};
    return p;
}

// Both arms up over the head, hands together, holding the bomb.
void HoldOverhead(StickmanPose& p) {
    p.armSwing = {170.0f, 170.0f};
    // A negative raise tilts each arm towards the midline. The swing turns about the right axis
    // and leaves that sideways offset alone, so the hands still close in when the arms point up.
    p.armRaise = {-10.0f, -10.0f};
    p.elbowBend = {15.0f, 15.0f};
}

StickmanPose RunWithBomb(float t) {
    StickmanPose p = RunLegs(t);
    // Replaces the 12 degree lean that RunLegs sets.
    p.bodyLean = 6.0f;
    HoldOverhead(p);
    return p;
}

StickmanPose StandWithBomb(float t) {
    StickmanPose p = Idle(t);
    // Comes after Idle because it overwrites the arm raise and elbow values set there; hips,
    // spine, legs and head keep breathing.
    HoldOverhead(p);
    return p;
}

// Jumps on the spot with both arms up, waving.
StickmanPose Win(float t) {
    StickmanPose p;
    // The absolute value of a 1.2 Hz wave gives 2.4 hops per second, touching down at hop = 0.
    const float hop = std::abs(Wave(t, 1.2f));
    p.rootHeight = 0.25f * hop;
    // Knees are bent 30 degrees at touchdown and straight at the top of the hop. The thighs swing
    // forward by half the knee angle, which keeps the feet roughly under the hips.
    p.kneeBend = {30.0f * (1.0f - hop), 30.0f * (1.0f - hop)};
    p.legSwing = {15.0f * (1.0f - hop), 15.0f * (1.0f - hop)};
    // Waves once per hop. The opposite signs tip both arms towards the same side, for example 165
    // and 135 degrees.
    p.armRaise = {150.0f + 15.0f * Wave(t, 2.4f), 150.0f - 15.0f * Wave(t, 2.4f)};
    p.elbowBend = {20.0f, 20.0f};
    p.headTilt = -12.0f;
    return p;
}

// Side-to-side dance, punching the air with one arm then the other.
StickmanPose WinDance(float t) {
    StickmanPose p;
    const float s = Wave(t, 1.0f);
    p.bodyRoll = 8.0f * s;
    p.rootHeight = -0.04f + 0.04f * std::abs(s);
    // Clamping s and -s at zero splits the wave so that one arm punches at a time. At s = 1 the
    // left arm is at 160 with a straight elbow while the right rests at 90 with its elbow bent 50;
    // at s = 0 both rest.
    p.armSwing = {90.0f + 70.0f * std::max(0.0f, s), 90.0f + 70.0f * std::max(0.0f, -s)};
    p.armRaise = {20.0f, 20.0f};
    p.elbowBend = {50.0f * (1.0f - std::max(0.0f, s)), 50.0f * (1.0f - std::max(0.0f, -s))};
    p.legSpread = {10.0f, 10.0f};
    p.kneeBend = {15.0f, 15.0f};
    return p;
}

StickmanPose Dejected(float t) {
    StickmanPose p;
    // Sways between 26 and 30 degrees at 0.3 Hz against a roll at 0.4 Hz, so the combined motion
    // repeats only every 10 seconds.
    p.spineBend = 28.0f + 2.0f * Wave(t, 0.3f);
    p.headTilt = 35.0f;
    p.rootHeight = -0.01f;
    p.armSwing = {-5.0f, -5.0f};
    p.armRaise = {3.0f, 3.0f};
    p.kneeBend = {15.0f, 15.0f};
    p.legSwing = {8.0f, 8.0f};
    p.bodyRoll = 3.0f * Wave(t, 0.4f);
    return p;
}

StickmanPose Airborne(float t) {
    StickmanPose p;
    const float flail = Wave(t, 3.0f);
    p.legSwing = {45.0f, 25.0f};
    p.kneeBend = {70.0f, 50.0f};
    // Each arm moves between 60 and 90 degrees, one rising while the other sinks.
    p.armRaise = {75.0f + 15.0f * flail, 75.0f - 15.0f * flail};
    p.elbowBend = {25.0f, 25.0f};
    p.headTilt = -8.0f;
    return p;
}

// Face down on the floor, arms and legs spread.
StickmanPose Flattened(float) {
    StickmanPose p;
    // Leans about the hips, so the body lies along the forward axis and the root height below has
    // to bring the hips down to it.
    p.bodyLean = 90.0f;
    p.rootHeight = -0.68f;
    p.rootForward = 0.1f;
    p.armSwing = {170.0f, 170.0f};
    p.armRaise = {-35.0f, -35.0f};
    p.legSpread = {18.0f, 18.0f};
    p.headTilt = -20.0f;
    return p;
}

// Sitting on the floor, legs out in front, arms tied behind the back, wriggling.
StickmanPose SeatedRoped(float t) {
    StickmanPose p;
    const float wriggle = Wave(t, 1.5f);
    p.rootHeight = -0.62f;
    p.bodyLean = -8.0f + 3.0f * wriggle;
    p.bodyRoll = 4.0f * wriggle;
    // Leg swing is measured from the leaning body: 84 degrees with a lean of -8 puts the legs 92
    // degrees from hanging, about level with the floor.
    p.legSwing = {84.0f, 84.0f};
    p.legSpread = {6.0f, 6.0f};
    p.armSwing = {-35.0f, -35.0f};
    p.armRaise = {-8.0f, -8.0f};
    p.elbowBend = {60.0f, 60.0f};
    p.headTilt = 10.0f * Wave(t, 0.7f);
    return p;
}

// From seated to standing over one second, then standing.
StickmanPose StandingUp(float t) {
    // Negative times hold the seated pose, and times past one second hold the weight at 1.
    const float w = std::clamp(t / 1.0f, 0.0f, 1.0f);
    // Sampled at time zero, where the wriggle is zero, so the starting pose stays fixed during the
    // blend.
    StickmanPose seated = SeatedRoped(0.0f);
    // Copied from the seated pose so that the values not replaced below, such as arm raise and
    // elbow bend, hold still through the first half.
    StickmanPose crouch = seated;
    crouch.legSwing = {60.0f, 60.0f};
    crouch.kneeBend = {110.0f, 110.0f};
    crouch.bodyLean = 30.0f;
    crouch.rootHeight = -0.4f;
    crouch.armSwing = {30.0f, 30.0f};
    // Each half of w is stretched to a full 0..1 blend. At t = 0.25 the weight is 0.5 and the root
    // height is halfway between -0.62 and -0.4, at -0.51. Both branches give the crouch at w =
    // 0.5, so there is no jump.
    if (w < 0.5f) return StickmanPose::Blend(seated, crouch, w * 2.0f);
    // Idle gets the running time, so the figure already breathes as it rises and from one second
    // on the pose equals the idle clip at t.
    return StickmanPose::Blend(crouch, Idle(t), (w - 0.5f) * 2.0f);
}

}  // namespace

bool IsKnownCondition(int condition) {
    // The bounds must match the first and last enumerators, since the cast in ClipForCondition
    // relies on this check.
    return condition >= 0 && condition <= 10;
}

StickmanClip ClipForCondition(int condition) {
    // The cast relies on the enumerator order: 8 gives WinDance, while -1 and 11 give Idle.
    return IsKnownCondition(condition) ? static_cast<StickmanClip>(condition) : StickmanClip::Idle;
}

bool SameClipFamily(StickmanClip a, StickmanClip b) {
    auto isWin = [](StickmanClip c) { return c == StickmanClip::Win || c == StickmanClip::WinDance; };
    return a == b || (isWin(a) && isWin(b));
}

StickmanPose EvaluateClip(StickmanClip clip, float t) {
    switch (clip) {
        case StickmanClip::Idle:
            return Idle(t);
        case StickmanClip::Run:
            return Run(t);
        case StickmanClip::Win:
            return Win(t);
        case StickmanClip::Dejected:
            return Dejected(t);
        case StickmanClip::Airborne:
            return Airborne(t);
        case StickmanClip::Flattened:
            return Flattened(t);
        case StickmanClip::RunWithBomb:
            return RunWithBomb(t);
        case StickmanClip::StandWithBomb:
            return StandWithBomb(t);
        case StickmanClip::WinDance:
            return WinDance(t);
        case StickmanClip::SeatedRoped:
            return SeatedRoped(t);
        case StickmanClip::StandingUp:
            return StandingUp(t);
    }
    // Reached only by a value outside the enumerators, such as an unchecked integer cast to a
    // clip.
    return Idle(t);
}

}  // namespace engine
