/*
 * Turns real time into the phases of a scene. Frame performs a requested scene switch, clamps and
 * scales the time, runs as many fixed physics steps as have accumulated, then the once-per-frame
 * phases. LoadScene and AdoptScene both end in StartScene, which reseeds the generator and zeroes
 * the clocks before any object wakes.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {

Runtime::Runtime(std::uint64_t seed) : seed_(seed) {}

Runtime::~Runtime() {
    // Ends the scene while the other members still exist, since its OnDisabled callbacks can reach
    // them through the runtime.
    scene_.reset();
}

KeyValueStore& Runtime::store() {
    if (!store_) {
        ownStore_ = std::make_unique<KeyValueStore>();
        store_ = ownStore_.get();
    }
    return *store_;
}

void Runtime::Milestone(std::string_view milestone, std::string_view detail) {
    if (milestones_) milestones_(milestone, detail);
}

void Runtime::LoadScene(const std::string& name) {
    if (!builder_) throw std::logic_error("no scene builder installed");
    std::unique_ptr<Scene> next = builder_(*this, name);
    // The old scene goes only after the builder has returned, so a builder that throws leaves it
    // in place.
    scene_.reset();
    StartScene(std::move(next));
}

Scene& Runtime::AdoptScene(std::unique_ptr<Scene> scene) {
    scene_.reset();
    StartScene(std::move(scene));
    return *scene_;
}

void Runtime::StartScene(std::unique_ptr<Scene> scene) {
    random_.Seed(Random::SeedFor(seed_, scene->name()));
    time_.time = 0.0;
    time_.frameCount = 0;
    time_.physicsStepCount = 0;
    accumulator_ = 0.0;
    scene_ = std::move(scene);
    // Wake and enable in scene order; first frames follow at the frame's first-frame pass.
    const std::vector<SceneObject*> roots = scene_->roots();
    // Walks a copy of the roots, because OnWake may create new root objects and grow the scene's
    // own list.
    for (SceneObject* root : roots) scene_->Commit(*root);
    Milestone("SceneLoaded", scene_->name());
}

namespace {

// Holds the store's writes for the frame, so the keys a frame sets reach the file in one write at its end
// (also when the frame throws).
class FrameWrites {
  public:
    explicit FrameWrites(KeyValueStore& store) : store_(store) { store_.HoldWrites(); }
    FrameWrites(const FrameWrites&) = delete;
    FrameWrites& operator=(const FrameWrites&) = delete;
    ~FrameWrites() { store_.WriteHeld(); }

  private:
    KeyValueStore& store_;
};

}  // namespace

void Runtime::Frame(double realSeconds, const std::function<void(Scene&)>& draw) {
    const FrameWrites writes(store());
    if (pendingScene_) {
        // The request is taken out before loading, so one made while the new scene wakes is kept
        // for the next frame.
        const std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        Milestone("SceneSwitch", name);
        LoadScene(name);
    }
    if (!scene_) return;
    Scene& scene = *scene_;

    // A frame of 0.25 s at time scale 0.5 is clamped to 0.1 and gives 0.05. At scale 0 the clock
    // stands still, but frames still count and run.
    const double dt = std::min(realSeconds, Time::kMaxFrameTime) * time_.timeScale;
    time_.deltaTime = static_cast<float>(dt);
    time_.time += dt;
    ++time_.frameCount;

    scene.RunFirstFrames();

    accumulator_ += dt;
    int steps = 0;
    // If the step were 0.02, a frame of 0.05 would run two steps and carry 0.01 over. The
    // tolerance accepts a sum just short of a step, which can leave the accumulator slightly below
    // zero.
    while (accumulator_ >= Time::kFixedStep - 1e-9 && steps < Time::kMaxStepsPerFrame) {
        accumulator_ -= Time::kFixedStep;
        ++steps;
        ++time_.physicsStepCount;
        scene.RunPhysicsStep(time_.fixedDeltaTime);
    }
    // A backlog beyond the step cap is dropped rather than replayed.
    if (steps == Time::kMaxStepsPerFrame) accumulator_ = std::fmod(std::max(accumulator_, 0.0), Time::kFixedStep);

    // Delayed calls and routines see what OnFrame did, and OnAfterFrame sees the results of both
    // before drawing.
    scene.RunFrame();
    scene.RunDueCallsAndRoutines();
    scene.RunAfterFrame(time_.deltaTime);
    if (draw) draw(scene);
    scene.RunEndOfFrame();
}

}  // namespace engine
