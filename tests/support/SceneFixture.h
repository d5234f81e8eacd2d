#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "tests/support/FrameStepper.h"

namespace test {

// A runtime with one scene, built from a few lines of scene JSON or from code, over an assets folder (a fresh
// temporary one by default, removed afterwards). Register the component classes a test uses before loading.
class SceneFixture {
  public:
    explicit SceneFixture(std::filesystem::path assetsDir = {});
    ~SceneFixture();
    SceneFixture(const SceneFixture&) = delete;
    SceneFixture& operator=(const SceneFixture&) = delete;

    engine::Runtime& runtime() { return runtime_; }
    engine::AssetDatabase& assets() { return assets_; }
    const std::filesystem::path& assetsDir() const { return dir_; }
    // The current scene; throws when none was started.
    engine::Scene& scene() const;

    // Writes a file of the assets folder, e.g. WriteFile("templates/Bomb.json", R"({"root": {...}})").
    void WriteFile(const std::filesystem::path& relative, std::string_view text) const;
    // Runs on every new scene before its objects exist (to add systems), here and on scene switches.
    void SetSceneSetup(std::function<void(engine::Scene&)> setup) { setup_ = std::move(setup); }

    // Starts a scene from scene JSON ({"objects": [...]}) as a level load does; throws engine::LoadError.
    engine::Scene& Load(std::string_view sceneJson, const std::string& name = "test");
    // Starts a scene whose objects `build` makes (staged ones are committed in order, as a load does).
    engine::Scene& Build(const std::function<void(engine::Scene&)>& build = {}, const std::string& name = "test");

    // Runs the whole frames nearest to `seconds`.
    void Step(double seconds) { StepSeconds(runtime_, seconds); }
    void SetJoystick(float x, float y) { runtime_.input().joystick = {x, y}; }

    // The object at "Root/Child/Leaf" (first matches by name, inactive objects included); throws when absent.
    engine::SceneObject& Find(std::string_view path) const;
    template <class T>
    T& Get(std::string_view path) const {
        engine::SceneObject& o = Find(path);
        if (T* c = o.GetComponent<T>()) return *c;
        throw std::out_of_range("\"" + std::string(path) + "\" has no component of the asked class");
    }

  private:
    std::unique_ptr<engine::Scene> NewScene(const std::string& name);

    bool ownDir_;
    std::filesystem::path dir_;
    engine::AssetDatabase assets_;
    std::function<void(engine::Scene&)> setup_;
    engine::Runtime runtime_;  // last: its scene goes before the assets the scene points at
};

}  // namespace test
