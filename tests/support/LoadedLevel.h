#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/Game.h"
#include "engine/core/Runtime.h"

namespace engine {
class Scene;
class Template;
}  // namespace engine

namespace test {

// A level loaded from its file as `sim` loads it: every game component class registered, the shipped assets
// and the game's services installed in a runtime of its own random seed. The level is a shipped level's name
// ("new_lvl_3") or a level file's path; its first frame has not run yet.
class LoadedLevel {
  public:
    explicit LoadedLevel(std::uint64_t seed = 0);
    explicit LoadedLevel(const std::string& level, std::uint64_t seed = 0);
    LoadedLevel(const LoadedLevel&) = delete;
    LoadedLevel& operator=(const LoadedLevel&) = delete;

    // Loads `level` in place of the current scene; throws engine::LoadError naming the file and the problem.
    engine::Scene& Load(const std::string& level);

    app::Game& game() { return game_; }
    engine::Runtime& runtime() { return runtime_; }
    const engine::Runtime& runtime() const { return runtime_; }
    // The current scene; throws when no level was loaded.
    engine::Scene& scene() const;
    // A template of the shipped assets.
    const engine::Template& Template(std::string_view name);

  private:
    app::Game game_;  // before the runtime: the scene goes before the assets it points at
    engine::Runtime runtime_;
};

}  // namespace test
