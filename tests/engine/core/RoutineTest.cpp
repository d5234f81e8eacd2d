/*
 * Checks in which frame, and in what order, coroutines and delayed calls run. The Timed component
 * writes label and frame number into a list owned by the fixture, which steps one frame before
 * each test, so work started by a test begins at frame 1. Tests then step further frames and
 * mostly compare the whole list, so a step that is early, late, repeated or out of order shows up.
 * Several also check that the scene's count of routines falls back to zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/FrameStepper.h"

namespace {

using engine::Routine;
using engine::Runtime;
using engine::Scene;
using engine::SceneObject;

using test::kFrame;

// Routines and delayed calls that write "label@frame" into a shared list.
class Timed : public engine::Component {
  public:
    std::vector<std::string>* out = nullptr;

    // Needs out to be set, as the pointer is not checked; the fixture sets it before the scene is
    // adopted.
    void Mark(const std::string& label) { out->push_back(label + "@" + std::to_string(scene().time().frameCount)); }

    Routine Seconds(float s) {
        Mark("start");
        co_await engine::WaitSeconds(s);
        Mark("waited");
    }
    // The label is taken by value because a coroutine copies its parameters into its own frame. A
    // reference to the temporary string made from "a" would dangle after the first wait.
    Routine FramesApart(int n, std::string label) {
        for (int i = 0; i < n; ++i) {
            Mark(label);
            co_await engine::NextFrame();
        }
    }
    Routine EndOfFrameStep() {
        co_await engine::EndOfFrame();
        Mark("eof");
    }
    // The object goes inactive while this routine is still running, so its frame must stay alive
    // until it reaches the wait, and must not be resumed after it.
    Routine HideSelfThenContinue() {
        object().SetActive(false);
        co_await engine::NextFrame();
        Mark("never");
    }

  protected:
    void OnAfterFrame() override {
        if (markAfterFrame) Mark("after");
    }

  public:
    bool markAfterFrame = false;
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto s = std::make_unique<Scene>(runtime, "routines");
        obj = &s->CreateStagedObject("T");
        timed = &obj->AddComponent<Timed>();
        timed->out = &out;
        scene = &runtime.AdoptScene(std::move(s));
        Frames(1);  // frame 1: first frames done
    }
    void Frames(int n) { test::StepFrames(runtime, n); }

    std::vector<std::string> out;  // declared first: teardown may still write to it
    Runtime runtime;
    // These pointers own nothing: the scene is handed to the runtime, and the object and component
    // live in it.
    Scene* scene = nullptr;
    SceneObject* obj = nullptr;
    Timed* timed = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndEachWaitResumesOnTheFrameItIsDue) {
    ASSERT_TRUE(timed->StartRoutine(timed->Seconds(0.1f)));
    // No frame has been stepped since the start, so this mark was made inside StartRoutine.
    EXPECT_EQ(out, (std::vector<std::string>{"start@1"}));
    Frames(10);
    // Started at t = 1/60; due at 1/60 + 0.1 = 7/60: frame 7.
    EXPECT_EQ(out, (std::vector<std::string>{"start@1", "waited@7"}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAndCopiesKeepTheirOwnLocals) {
    timed->StartRoutine(timed->FramesApart(3, "a"));
    timed->StartRoutine(timed->FramesApart(2, "b"));
    // Routine a marks frames 1, 2 and 3 but waits once more after its last mark. It takes the
    // third step, to frame 4, for it to finish and the count to reach zero.
    Frames(3);
    EXPECT_EQ(out, (std::vector<std::string>{"a@1", "b@1", "a@2", "b@2", "a@3"}));
    EXPECT_EQ(scene->routines().count(), 0u);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTheAfterFramePass) {
    timed->markAfterFrame = true;
    out.clear();
    timed->StartRoutine(timed->EndOfFrameStep());
    Frames(1);
    EXPECT_EQ(out, (std::vector<std::string>{"after@2", "eof@2"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    timed->StartRoutine(timed->FramesApart(10, "r"));
    timed->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(out.back(), "r@2");
    obj->SetActive(false);
    Frames(2);
    // Frames 3 and 4 passed while the object was off, and 5 and 6 follow with it on. A routine
    // that was merely paused would mark r@5 here.
    obj->SetActive(true);
    Frames(2);
    EXPECT_EQ(out.back(), "r@2");
    EXPECT_EQ(scene->routines().count(), 0u);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
    obj->SetActive(false);
    // Calling Seconds only creates the coroutine. The empty list shows that its body does not
    // begin before StartRoutine accepts it.
    EXPECT_FALSE(timed->StartRoutine(timed->Seconds(0.0f)));
    EXPECT_TRUE(out.empty());
}

TEST_F(RoutineTest, RoutineThatHidesItsOwnObjectEndsSafely) {
    timed->StartRoutine(timed->HideSelfThenContinue());
    Frames(3);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(scene->routines().count(), 0u);
}

TEST_F(RoutineTest, StopAllRoutinesEndsEveryCopy) {
    timed->StartRoutine(timed->FramesApart(5, "x"));
    timed->StartRoutine(timed->FramesApart(5, "y"));
    timed->StopAllRoutines();
    Frames(2);
    EXPECT_EQ(out, (std::vector<std::string>{"x@1", "y@1"}));
}

TEST_F(RoutineTest, DelayedCallsRunInDueOrderTiesInSchedulingOrderAndSurviveDeactivation) {
    // Time stands at 1/60 s. A delay of 0.02 is due at about 2.2 frames and so runs in frame 3;
    // 0.06 is due at about 4.6 and runs in frame 5. The second "late" does not replace the first,
    // though the names are equal.
    timed->Invoke("late", 0.06f, [&] { timed->Mark("late"); });
    timed->Invoke("tieA", 0.02f, [&] { timed->Mark("tieA"); });
    timed->Invoke("tieB", 0.02f, [&] { timed->Mark("tieB"); });
    timed->Invoke("late", 0.06f, [&] { timed->Mark("late2"); });
    obj->SetActive(false);
    Frames(5);
    EXPECT_EQ(out, (std::vector<std::string>{"tieA@3", "tieB@3", "late@5", "late2@5"}));
}

TEST_F(RoutineTest, DelayedCallsDieWithTheScene) {
    timed->Invoke("x", 0.1f, [&] { timed->Mark("x"); });
    runtime.AdoptScene(std::make_unique<Scene>(runtime, "next"));
    // The call would have been due in frame 7, well within these 20 frames.
    Frames(20);
    EXPECT_TRUE(out.empty());
}

TEST_F(RoutineTest, ZeroDelayScheduledWhileCallsRunWaitsForTheNextFrame) {
    timed->Invoke("outer", 0.0f, [&] {
        timed->Mark("outer");
        // Added while the due calls are being run. If it ran in the same pass, a call that keeps
        // scheduling itself with no delay would never let the frame end.
        timed->Invoke("inner", 0.0f, [&] { timed->Mark("inner"); });
    });
    Frames(2);
    EXPECT_EQ(out, (std::vector<std::string>{"outer@2", "inner@3"}));
}

}  // namespace
