/*
 * Drives a Runtime frame by frame and checks which component callbacks arrive, in which order, and
 * what scene queries return in between. Objects are staged in a scene the fixture owns, Start
 * hands that scene to the runtime, and Frames steps it; Recorder components write each callback to
 * the shared log as "name:callback". Tests clear the log just before the step they care about.
 * Hook lets a test act from inside a callback, and later tests cover tags, singletons, scene
 * switches, the main camera and the key store.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneSingleton.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/support/CallLog.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Runtime;
using engine::Scene;
using engine::SceneObject;
using test::CallLog;
using test::Recorder;
using Lines = std::vector<std::string>;

using test::kFrame;

// Runs a hook in one chosen callback, to change the scene in the middle of a phase.
class Hook : public engine::Component {
  public:
    std::function<void()> onFrame, onFirstFrame, onWake;

  protected:
    void OnWake() override {
        if (onWake) onWake();
    }
    void OnFirstFrame() override {
        if (onFirstFrame) onFirstFrame();
    }
    void OnFrame() override {
        // The function is taken out before it runs, so it fires in a single frame even if it
        // throws, and it could set a new one for the next frame.
        if (onFrame) std::exchange(onFrame, nullptr)();
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    // Objects made here are staged; Start() commits them the way a scene load does.
    SceneObject& Staged(const std::string& name, SceneObject* parent = nullptr) {
        // Works only before Start, which moves scene_ away and leaves it null; after that, tests
        // create objects through `scene`.
        SceneObject& o = scene_->CreateStagedObject(name, parent);
        o.AddComponent<Recorder>(log);
        return o;
    }
    Scene& Start() {
        // The runtime owns the scene from here on, so `scene` is a plain pointer that goes stale
        // once another scene is adopted.
        scene = &runtime.AdoptScene(std::move(scene_));
        return *scene;
    }
    void Frames(int n) { test::StepFrames(runtime, n); }

    CallLog log;  // declared first: the scene's teardown still writes to it
    Runtime runtime;
    // Built with a reference to the runtime, so it has to be declared after it.
    std::unique_ptr<Scene> scene_ = std::make_unique<Scene>(runtime, "test");
    Scene* scene = nullptr;
};

TEST_F(LifecycleTest, LoadWakesAndEnablesEverythingInSceneOrderBeforeAnyFirstFrame) {
    // B is a child of A and C is a root, so the order expected below is depth first: a parent, its
    // children, then the next root. Each object is woken and enabled before the next one is
    // touched.
    SceneObject& a = Staged("A");
    Staged("B", &a);
    Staged("C");
    Start();
    EXPECT_EQ(log.lines, (Lines{"A:Wake", "A:Enabled", "B:Wake", "B:Enabled", "C:Wake", "C:Enabled"}));
    Frames(1);
    EXPECT_EQ(log.Only("FirstFrame"), (Lines{"A:FirstFrame", "B:FirstFrame", "C:FirstFrame"}));
}

TEST_F(LifecycleTest, PhysicsStepsOnFiveFramesOfSixAndPhasesKeepTheirOrder) {
    Staged("A");
    Start();
    Frames(6);
    EXPECT_EQ(log.Only("Physics").size(), 5u);
    EXPECT_EQ(log.Only("Frame").size(), 6u);
    log.lines.clear();
    Frames(2);  // frame 7 has no step, frame 8 has one
    // Frame 7 adds only the first two entries. In frame 8 the physics step runs ahead of the frame
    // callback.
    EXPECT_EQ(log.lines, (Lines{"A:Frame", "A:AfterFrame", "A:Physics", "A:Frame", "A:AfterFrame"}));
}

TEST_F(LifecycleTest, InactiveObjectNeverWakesUntilShownThenWakesInsideTheCall) {
    SceneObject& hidden = Staged("H");
    hidden.SetActive(false);
    Start();
    Frames(3);
    EXPECT_TRUE(log.lines.empty());
    // Waking was put off, not skipped: both callbacks come inside SetActive, before it returns,
    // while the first-frame callback still waits for the next frame.
    hidden.SetActive(true);
    EXPECT_EQ(log.lines, (Lines{"H:Wake", "H:Enabled"}));
    Frames(1);
    EXPECT_EQ(log.Only("FirstFrame"), (Lines{"H:FirstFrame"}));
}

TEST_F(LifecycleTest, ComponentHiddenBeforeItsFirstFrameGetsItWhenNextShown) {
    SceneObject& o = Staged("O");
    Start();
    // Start has already woken and enabled the object, so only its first-frame callback is
    // outstanding; hiding must leave it pending, not lose it.
    o.SetActive(false);
    Frames(2);
    EXPECT_TRUE(log.Only("FirstFrame").empty());
    o.SetActive(true);
    Frames(1);
    EXPECT_EQ(log.Only("FirstFrame"), (Lines{"O:FirstFrame"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringFramePassIsLiveAtOnceAndStartsBeforeTheNextStep) {
    SceneObject& maker = scene_->CreateStagedObject("Maker");
    auto& hook = maker.AddComponent<Hook>();
    Start();
    // One frame passes first, so the hook fires in a frame where Maker is already running
    // normally.
    Frames(1);
    hook.onFrame = [&] {
        log.Add("Maker", "made");
        SceneObject& made = scene->CreateObject("New");
        made.AddComponent<Recorder>(log);
    };
    Frames(1);
    // Woken and enabled inside the creating call, no frame callback in the frame it was made.
    EXPECT_EQ(log.lines, (Lines{"Maker:made", "New:Wake", "New:Enabled"}));
    log.lines.clear();
    Frames(1);
    // Looking at the very first line also shows that no physics or frame callback reached the new
    // object ahead of its first-frame one.
    EXPECT_EQ(log.lines.front(), "New:FirstFrame");
}

TEST_F(LifecycleTest, ObjectsActivatedTogetherStartInActivationOrder) {
    // Second is created before First but shown after it, so scene order and activation order
    // differ and the result tells which one counts.
    SceneObject& second = Staged("Second");
    SceneObject& first = Staged("First");
    second.SetActive(false);
    first.SetActive(false);
    Start();
    Frames(1);
    first.SetActive(true);
    second.SetActive(true);
    Frames(1);
    EXPECT_EQ(log.Only("FirstFrame"), (Lines{"First:FirstFrame", "Second:FirstFrame"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndStopsItsCallbacks) {
    SceneObject& parent = Staged("P");
    SceneObject& child = Staged("C", &parent);
    Start();
    Frames(1);
    log.lines.clear();
    parent.SetActive(false);
    EXPECT_EQ(log.lines, (Lines{"P:Disabled", "C:Disabled"}));
    // The child keeps its own flag while the hidden parent switches it off in the hierarchy, which
    // is why activeSelf and activeInHierarchy disagree here.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    log.lines.clear();
    Frames(2);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoCallbacksAndResumesWhenEnabled) {
    SceneObject& o = Staged("O");
    Start();
    Frames(1);
    auto* rec = o.GetComponent<Recorder>();
    rec->SetEnabled(false);
    log.lines.clear();
    Frames(2);
    EXPECT_TRUE(log.lines.empty());
    rec->SetEnabled(true);
    // Enabling reports at once and does not wake the component a second time.
    EXPECT_EQ(log.lines, (Lines{"O:Enabled"}));
}

TEST_F(LifecycleTest, DetachingFromAHiddenParentShowsTheObjectAndKeepsItsWorldPosition) {
    SceneObject& intact = Staged("Intact");
    SceneObject& piece = Staged("Piece", &intact);
    intact.transform().SetPosition({5, 0, 0});
    piece.transform().SetLocalPosition({1, 2, 3});
    Start();
    Frames(1);
    intact.SetActive(false);
    log.lines.clear();
    // The piece was hidden only through its parent, so detaching shows it and enables it inside
    // the call. It has been awake since the load, so no Wake is logged.
    piece.SetParent(nullptr);
    EXPECT_TRUE(piece.activeInHierarchy());
    EXPECT_EQ(log.lines, (Lines{"Piece:Enabled"}));
    // The parent's (5, 0, 0) plus the local (1, 2, 3); the local position has to be rewritten on
    // detaching for this to hold.
    EXPECT_EQ(piece.transform().position(), glm::vec3(6, 2, 3));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndRemovesFromFinds) {
    SceneObject& o = Staged("Doomed");
    o.SetTag("Bot");
    Start();
    Frames(1);
    scene->Destroy(o);
    // Destroy only marks the object, so until the frame ends it can still be found.
    EXPECT_EQ(scene->FindWithTag("Bot"), &o);
    log.lines.clear();
    Frames(1);
    // The reference is read after the frame that destroyed the object, so its memory must not be
    // freed by then.
    EXPECT_TRUE(o.destroyed());
    EXPECT_EQ(scene->FindWithTag("Bot"), nullptr);
    // Disabled comes last because the doomed object still gets its callbacks in its final frame.
    EXPECT_EQ(log.lines.back(), "Doomed:Disabled");
    log.lines.clear();
    Frames(1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LifecycleTest, FindAllWithTagReturnsActiveObjectsInHierarchyOrder) {
    SceneObject& a = Staged("A");
    SceneObject& hidden = Staged("Hidden");
    Staged("A1", &a);
    Staged("B");
    for (const auto& o : {&a, &hidden}) o->SetTag("Wall");
    a.FindChild("A1")->SetTag("Wall");
    // B was staged last and A1 is not a root, so the last root is B.
    scene_->roots().back()->SetTag("Wall");
    hidden.SetActive(false);
    Start();
    std::vector<std::string> names;
    for (SceneObject* o : scene->FindAllWithTag("Wall")) names.push_back(o->name());
    // A1 was created after Hidden, yet it follows A directly: hierarchy order counts, not creation
    // order. Hidden has the tag but is left out.
    EXPECT_EQ(names, (Lines{"A", "A1", "B"}));
}

// Tag finds are remembered between changes; every kind of change shows in the next find.
TEST_F(LifecycleTest, FindAllWithTagFollowsShowingHidingRetaggingMovingAndDestroying) {
    SceneObject& a = Staged("A");
    SceneObject& b = Staged("B");
    SceneObject& c = Staged("C");
    for (SceneObject* o : {&a, &b, &c}) o->SetTag("Wall");
    Start();
    const auto names = [&] {
        Lines found;
        for (SceneObject* o : scene->FindAllWithTag("Wall")) found.push_back(o->name());
        return found;
    };
    EXPECT_EQ(names(), (Lines{"A", "B", "C"}));
    b.SetActive(false);
    EXPECT_EQ(names(), (Lines{"A", "C"}));
    b.SetActive(true);
    a.SetTag("Untagged");
    EXPECT_EQ(names(), (Lines{"B", "C"}));
    // As a child of C, B now comes after it, though it was created first.
    b.SetParent(&c);
    EXPECT_EQ(names(), (Lines{"C", "B"}));
    scene->CreateObject("D").SetTag("Wall");
    EXPECT_EQ(names(), (Lines{"C", "B", "D"}));
    // B hangs under C at this point and goes with it, which leaves only D.
    scene->Destroy(c);
    Frames(1);
    EXPECT_EQ(names(), (Lines{"D"}));
    EXPECT_EQ(scene->FindWithTag("Wall")->name(), "D");
}

// Each tag's find is kept apart: what an untagged parent does must still show in its tagged children's finds.
TEST_F(LifecycleTest, TagFindsFollowWhatAnUntaggedParentDoes) {
    SceneObject& holder = Staged("Holder");
    Staged("Inner", &holder).SetTag("Wall");
    Staged("Outer").SetTag("Wall");
    Start();
    const auto names = [&] {
        Lines found;
        for (SceneObject* o : scene->FindAllWithTag("Wall")) found.push_back(o->name());
        return found;
    };
    EXPECT_EQ(names(), (Lines{"Inner", "Outer"}));
    // An object that was never given a tag is found under "Untagged". This find also covers a
    // second tag next to "Wall" before the holder changes.
    EXPECT_EQ(scene->FindWithTag("Untagged")->name(), "Holder");
    holder.SetActive(false);
    EXPECT_EQ(names(), (Lines{"Outer"}));
    holder.SetActive(true);
    EXPECT_EQ(names(), (Lines{"Inner", "Outer"}));
    holder.SetParent(scene->FindAllWithTag("Wall").back());  // under Outer: Inner moves after it
    EXPECT_EQ(names(), (Lines{"Outer", "Inner"}));
}

class Manager : public engine::Component, public engine::SceneSingleton<Manager> {
  protected:
    // The first one to wake becomes the instance; a later one switches off its own object during
    // its wake.
    void OnWake() override { ClaimOrDeactivate(*this); }
};

TEST_F(LifecycleTest, SecondSingletonHidesItsObjectAndItsLaterComponentsNeverWake) {
    SceneObject& first = scene_->CreateStagedObject("First");
    auto& m1 = first.AddComponent<Manager>();
    SceneObject& second = scene_->CreateStagedObject("Second");
    second.AddComponent<Manager>();
    // Added after the Manager, so its turn to wake comes when the object is already inactive; the
    // empty log below proves that it was skipped.
    second.AddComponent<Recorder>(log);
    Start();
    EXPECT_EQ(Manager::Instance(), &m1);
    EXPECT_FALSE(second.activeSelf());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LifecycleTest, SingletonEntryIsClearedWithItsScene) {
    scene_->CreateStagedObject("M").AddComponent<Manager>();
    Start();
    ASSERT_NE(Manager::Instance(), nullptr);
    // Adopting another scene tears down the old one. The instance pointer is reached through the
    // class, not the scene, so it would dangle if it were not reset.
    runtime.AdoptScene(std::make_unique<Scene>(runtime, "empty"));
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(LifecycleTest, UnloadDisablesEveryComponentBeforeFreeing) {
    Staged("A");
    Staged("B");
    Start();
    Frames(1);
    log.lines.clear();
    runtime.AdoptScene(std::make_unique<Scene>(runtime, "next"));
    EXPECT_EQ(log.lines, (Lines{"A:Disabled", "B:Disabled"}));
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    SceneObject& o = scene_->CreateStagedObject("Thrower");
    auto& hook = o.AddComponent<Hook>();
    Staged("After");
    Start();
    Frames(1);
    hook.onFrame = [] { throw std::runtime_error("boom"); };
    // Registered before the frame that logs the error.
    test::Log().ExpectError("OnFrame of ? failed: boom");
    log.lines.clear();
    Frames(1);
    // After comes later in scene order than Thrower, so its frame callback shows that the
    // exception ended only the one call.
    EXPECT_EQ(log.Only("Frame"), (Lines{"After:Frame"}));
}

TEST_F(LifecycleTest, RequestedSceneSwitchHappensAtTheNextFrameAndNothingOldRunsAfter) {
    Staged("Old");
    Start();
    // The builder receives the requested name and returns a staged scene; the runtime adopts it
    // and so wakes its objects.
    runtime.SetSceneBuilder([&](Runtime& rt, const std::string& name) {
        auto s = std::make_unique<Scene>(rt, name);
        s->CreateStagedObject("New").AddComponent<Recorder>(log);
        return s;
    });
    Frames(1);
    runtime.RequestScene("second");
    // Cleared after the request, so the lines checked below all come from the frame that makes the
    // switch.
    log.lines.clear();
    Frames(1);
    EXPECT_EQ(runtime.scene()->name(), "second");
    EXPECT_EQ(log.lines.front(), "Old:Disabled");
    // rfind with position 0 can match only at the start of the line, so this demands that each
    // entry after the first belongs to the new object.
    for (std::size_t i = 1; i < log.lines.size(); ++i) EXPECT_EQ(log.lines[i].rfind("New:", 0), 0u) << log.lines[i];
}

}  // namespace

namespace {

TEST_F(LifecycleTest, ComponentDisabledBeforeItIsAttachedWakesButIsNotEnabled) {
    auto rec = std::make_unique<Recorder>(log);
    // Disabled while it belongs to no object yet. The setting has to survive being attached, so a
    // single Wake is logged, with no Enabled and no FirstFrame.
    rec->SetEnabled(false);
    SceneObject& o = scene_->CreateStagedObject("Late");
    o.AddComponent(std::move(rec));
    Start();
    Frames(1);
    EXPECT_EQ(log.lines, (Lines{"Late:Wake"}));
}

}  // namespace

namespace {

TEST_F(LifecycleTest, MainCameraFollowsTagsActivationAndOrder) {
    Start();
    EXPECT_EQ(scene->mainCamera(), nullptr);
    SceneObject& a = scene->CreateObject("A");
    a.SetTag("MainCamera");
    EXPECT_EQ(scene->mainCamera(), &a);
    SceneObject& holder = scene->CreateObject("Holder");
    SceneObject& b = scene->CreateObject("B", &holder);
    b.SetTag("MainCamera");
    EXPECT_EQ(scene->mainCamera(), &a);  // the first in hierarchy order
    a.SetActive(false);
    EXPECT_EQ(scene->mainCamera(), &b);
    holder.SetActive(false);
    EXPECT_EQ(scene->mainCamera(), nullptr);
    a.SetActive(true);
    a.SetTag("Untagged");
    // Neither candidate qualifies: A is shown but has lost the tag, and B has the tag but sits
    // under a hidden holder.
    EXPECT_EQ(scene->mainCamera(), nullptr);
    holder.SetActive(true);
    b.SetParent(nullptr);
    EXPECT_EQ(scene->mainCamera(), &b);
}

TEST_F(LifecycleTest, KeysAFrameSetsReachTheFileTogetherAtItsEnd) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time from sharing a file.
    const fs::path file = fs::temp_directory_path() / ("sb-frame-writes-" + std::to_string(::getpid()) + ".json");
    fs::remove(file);
    engine::KeyValueStore store(file);
    runtime.SetStore(store);
    Hook& hook = Staged("A").AddComponent<Hook>();
    Start();
    // Starts as true so that the test fails if the hook never runs.
    bool fileHadGold = true;
    hook.onFrame = [&] {
        store.SetInt("goldKey", 3);
        store.SetString("hat", "red");
        // A second store opened on the same path sees only what has been written to disk, not what
        // the first one still holds in memory.
        fileHadGold = engine::KeyValueStore(file).HasKey("goldKey");
    };
    Frames(1);
    EXPECT_FALSE(fileHadGold) << "the set waits for the frame's end";
    engine::KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("goldKey"), 3);
    EXPECT_EQ(reopened.GetString("hat"), "red");
    fs::remove(file);
}

}  // namespace

// A component stops being called for a repeated callback it does not override (its base version is a no-op),
// and keeps being called for the ones it does, whatever other components on the object do.
TEST_F(LifecycleTest, RepeatedCallbacksStopOnlyWhereTheComponentHasNoOverride) {
    struct FrameOnly : engine::Component {
        int frames = 0;
        void OnFrame() override { ++frames; }
    };
    SceneObject& o = Staged("A");
    auto& frameOnly = o.AddComponent<FrameOnly>();
    auto& plain = o.AddComponent<Hook>();
    Start();
    // Six frames include physics steps, so each of the three callbacks checked below has been
    // delivered at least once and its missing override noticed.
    Frames(6);
    using R = engine::Component::Repeated;
    EXPECT_EQ(frameOnly.frames, 6);
    EXPECT_TRUE(frameOnly.Handles(R::Frame));
    EXPECT_FALSE(frameOnly.Handles(R::AfterFrame));
    EXPECT_FALSE(frameOnly.Handles(R::PhysicsStep));
    // Hook overrides OnFrame, so it stays in the frame pass even though no function was set on it.
    EXPECT_TRUE(plain.Handles(R::Frame));
    EXPECT_FALSE(plain.Handles(R::AfterFrame));
    // Trigger and contact callbacks are untouched until one is delivered.
    EXPECT_TRUE(plain.Handles(R::TriggerStay));
    o.SetActive(false);
    Frames(2);
    EXPECT_EQ(frameOnly.frames, 6) << "hidden";
    o.SetActive(true);
    Frames(2);
    // Six frames before hiding and two after; the two hidden ones are not made up for.
    EXPECT_EQ(frameOnly.frames, 8) << "shown again, it is back in its frame pass";
}
