#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

namespace engine {

class KeyValueStore;
class Scene;

// Runs the game: owns the current scene, the clocks, the random generator and the services that outlive a
// scene (store, input), and drives one frame at a time in a fixed phase order.
class Runtime {
  public:
    // Builds a complete scene by name, or throws with a message naming what is wrong.
    using SceneBuilder = std::function<std::unique_ptr<Scene>(Runtime&, const std::string& name)>;
    // Notified of engine milestones ("SceneLoaded", "SceneSwitch", ...) for traces.
    using MilestoneObserver = std::function<void(std::string_view milestone, std::string_view detail)>;

    explicit Runtime(std::uint64_t seed = 0);
    ~Runtime();

    Time& time() { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    std::uint64_t seed() const { return seed_; }
    KeyValueStore& store();
    void SetStore(KeyValueStore& store) { store_ = &store; }
    // A folder where engine services keep files that only save time (baked navigation meshes); empty: none.
    const std::filesystem::path& cacheDir() const { return cacheDir_; }
    void SetCacheDir(std::filesystem::path dir) { cacheDir_ = std::move(dir); }

    void SetSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    void SetMilestoneObserver(MilestoneObserver observer) { milestones_ = std::move(observer); }
    void Milestone(std::string_view milestone, std::string_view detail);

    Scene* scene() const { return scene_.get(); }
    // Loads a scene now, replacing the current one (used to open the first scene).
    void LoadScene(const std::string& name);
    // Adopts a scene built elsewhere (tests) and starts it like a loaded one.
    Scene& AdoptScene(std::unique_ptr<Scene> scene);
    // Asks for a scene switch; it happens after the current frame, and the last request wins.
    void RequestScene(std::string name) { pendingScene_ = std::move(name); }
    const std::optional<std::string>& pendingScene() const { return pendingScene_; }

    // One frame of `realSeconds` (clamped to 0.1 s, scaled by the time scale). `draw` runs between the after-
    // frame pass and the end of the frame.
    void Frame(double realSeconds, const std::function<void(Scene&)>& draw = {});

  private:
    void StartScene(std::unique_ptr<Scene> scene);

    std::uint64_t seed_;
    std::filesystem::path cacheDir_;
    Time time_;
    Random random_;
    Input input_;
    KeyValueStore* store_ = nullptr;
    std::unique_ptr<KeyValueStore> ownStore_;
    SceneBuilder builder_;
    MilestoneObserver milestones_;
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> pendingScene_;
    double accumulator_ = 0.0;
};

}  // namespace engine
