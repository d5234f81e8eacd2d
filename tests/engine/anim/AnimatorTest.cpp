/*
 * Checks how an Animator turns its "condition" integer into a clip, with the clip time, cross-fade
 * and speed that go with it, and how the clips place the body. The Animator tests move time on by
 * hand with Advance, so nothing depends on a real clock. The rig tests need no Animator: they
 * evaluate a clip at a fixed time and measure the StickmanRig built from that pose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/StickmanRig.h"
#include "engine/core/Log.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Animator;
using engine::StickmanClip;

using test::kFrame;

// Advances in whole frames, so it can run up to a frame past `seconds`.
void Play(Animator& a, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) a.Advance(kFrame);
}

TEST(AnimatorTest, EachConditionSelectsItsClip) {
    const std::vector<std::pair<int, StickmanClip>> cases = {
        {0, StickmanClip::Idle},        {1, StickmanClip::Run},           {2, StickmanClip::Win},
        {3, StickmanClip::Dejected},    {4, StickmanClip::Airborne},      {5, StickmanClip::Flattened},
        {6, StickmanClip::RunWithBomb}, {7, StickmanClip::StandWithBomb}, {8, StickmanClip::WinDance},
        {9, StickmanClip::SeatedRoped}, {10, StickmanClip::StandingUp}};
    for (const auto& [condition, clip] : cases) {
        // A fresh Animator for each case, because the clip already playing can decide the outcome:
        // going from 2 to 8, for one, keeps Win.
        Animator a;
        a.SetInteger("condition", condition);
        EXPECT_EQ(a.clip(), clip) << condition;
        EXPECT_EQ(a.GetInteger("condition"), condition);
    }
}

TEST(AnimatorTest, WritingTheSameValueAgainDoesNotRestartTheClip) {
    Animator a;
    a.SetInteger("condition", 1);
    Play(a, 0.5f);
    const float played = a.clipTime();
    a.SetInteger("condition", 1);
    EXPECT_EQ(a.clipTime(), played);
    // A restarted clip would begin a new cross-fade and put the weight back to 0.
    EXPECT_EQ(a.blendWeight(), 1.0f);
}

TEST(AnimatorTest, AlternatingBetweenTheTwoWinsKeepsThePlayingClip) {
    Animator a;
    a.SetInteger("condition", 2);
    for (int frame = 0; frame < 30; ++frame) {
        a.SetInteger("condition", frame % 2 == 0 ? 8 : 2);
        a.Advance(kFrame);
    }
    EXPECT_EQ(a.clip(), StickmanClip::Win);
    // Thirty frames add up although the value changed on each of them. Had every change restarted
    // the clip, the time would stand at a single frame.
    EXPECT_NEAR(a.clipTime(), 30 * kFrame, 1e-4f);
    EXPECT_EQ(a.blendWeight(), 1.0f);
}

TEST(AnimatorTest, AChangeCrossFadesFromThePoseOnScreen) {
    Animator a;
    Play(a, 0.3f);
    // Taken as a copy before the switch, since Pose() afterwards already belongs to the fade.
    const engine::StickmanPose before = a.Pose();
    a.SetInteger("condition", 5);
    // Weight 0 shows the old pose alone and weight 1 the new clip alone, so the body leans the
    // same just before and just after the switch.
    EXPECT_EQ(a.blendWeight(), 0.0f);
    EXPECT_FLOAT_EQ(a.Pose().bodyLean, before.bodyLean) << "no jump on the switch frame";
    // One frame beyond the blend time, so that rounding in the summed frames cannot leave the
    // weight short of 1.
    Play(a, Animator::kBlendSeconds + kFrame);
    EXPECT_EQ(a.blendWeight(), 1.0f);
    EXPECT_FLOAT_EQ(a.Pose().bodyLean, engine::EvaluateClip(StickmanClip::Flattened, a.clipTime()).bodyLean);
}

TEST(AnimatorTest, SpeedScalesPlaybackAndPersists) {
    Animator a;
    a.SetSpeed(2.0f);
    a.SetInteger("condition", 1);
    a.Advance(0.5f);
    // The change of clip sets its time back to 0, so the second half second at speed 2 gives 1.0.
    // A time of 0.5 would mean the speed was lost, and 2.0 that the clip never restarted.
    a.SetInteger("condition", 0);
    a.Advance(0.5f);
    EXPECT_FLOAT_EQ(a.clipTime(), 1.0f);
    EXPECT_EQ(a.speed(), 2.0f);
}

TEST(AnimatorTest, AnUnknownConditionPlaysIdleAndSaysSo) {
    // Capturing starts before the first write, so the single line expected below also proves that
    // the valid condition 1 logs nothing.
    const test::LogSince log;
    Animator a;
    a.SetInteger("condition", 1);
    a.SetInteger("condition", 42);
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(a.clip(), StickmanClip::Idle);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("42"), std::string::npos);
}

// What a person would notice of each clip: standing clips keep the feet on the floor and the head on top,
// lying and sitting ones bring the body down.
TEST(StickmanRigTest, ClipsPlaceTheBodySensibly) {
    // The range in which a clip's lowest and highest body points must lie, with the floor at y =
    // 0. The small negative minimums let a foot or limb dip slightly into it.
    struct Case {
        StickmanClip clip;
        float minLowest, maxLowest;  // the lowest body point, y
        float minHighest, maxHighest;
    };
    const std::vector<Case> cases = {
        {StickmanClip::Idle, -0.03f, 0.05f, 1.7f, 1.9f},
        {StickmanClip::Run, -0.03f, 0.2f, 1.5f, 1.9f},
        {StickmanClip::Dejected, -0.03f, 0.1f, 1.3f, 1.8f},
        {StickmanClip::StandWithBomb, -0.03f, 0.05f, 1.7f, 2.5f},  // arms raised high
        {StickmanClip::Flattened, -0.1f, 0.1f, 0.0f, 0.7f},
        {StickmanClip::SeatedRoped, -0.1f, 0.15f, 0.8f, 1.4f},
    };
    for (const Case& c : cases)
        for (float t : {0.0f, 0.37f, 1.1f}) {
            // All clips and times share the same four checks, so the trace is what tells which one
            // failed.
            SCOPED_TRACE(testing::Message() << "clip " << static_cast<int>(c.clip) << " at " << t);
            const engine::StickmanRig rig(engine::EvaluateClip(c.clip, t));
            EXPECT_GE(rig.Lowest().y, c.minLowest);
            EXPECT_LE(rig.Lowest().y, c.maxLowest);
            EXPECT_GE(rig.Highest().y, c.minHighest);
            EXPECT_LE(rig.Highest().y, c.maxHighest);
        }
}

TEST(StickmanRigTest, RunningSwingsTheLegsInOpposition) {
    const engine::StickmanRig rig(engine::EvaluateClip(StickmanClip::Run, 0.1f));
    const auto& s = rig.segments();
    // Shins are the last segment of each leg: left at 8, right at 10.
    const float leftFoot = s[8].to.z;
    const float rightFoot = s[10].to.z;
    // The product is negative only when the feet lie on opposite sides of z = 0: 0.2 and -0.2 give
    // -0.04. Two feet on the same side, or one exactly at 0, fail.
    EXPECT_LT(leftFoot * rightFoot, 0.0f) << "one foot ahead, one behind";
}

TEST(StickmanRigTest, StandingUpEndsStanding) {
    // The limits match the table above: 1.4 is the highest a seated figure may reach, 1.7 the
    // least that counts as standing.
    const engine::StickmanRig seated(engine::EvaluateClip(StickmanClip::StandingUp, 0.0f));
    const engine::StickmanRig stood(engine::EvaluateClip(StickmanClip::StandingUp, 1.5f));
    EXPECT_LT(seated.Highest().y, 1.4f);
    EXPECT_GT(stood.Highest().y, 1.7f);
}

}  // namespace
