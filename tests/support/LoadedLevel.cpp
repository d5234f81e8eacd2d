/*
 * Sets up a runtime with the game's components and services, then loads levels into it on request.
 */
#include "tests/support/LoadedLevel.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"

namespace test {

LoadedLevel::LoadedLevel(std::uint64_t seed) : game_(STICKBLAST_ASSET_DIR), runtime_(seed) {
    app::Game::RegisterComponents();
    game_.Install(runtime_);
}

// Delegating first puts registration and installation before the load; if Load throws, the
// destructor still runs, since the delegated constructor has finished.
LoadedLevel::LoadedLevel(const std::string& level, std::uint64_t seed) : LoadedLevel(seed) {
    Load(level);
}

engine::Scene& LoadedLevel::Load(const std::string& level) {
    runtime_.LoadScene(level);
    return scene();
}

engine::Scene& LoadedLevel::scene() const {
    if (!runtime_.scene()) throw std::logic_error("no level was loaded");
    return *runtime_.scene();
}

const engine::Template& LoadedLevel::Template(std::string_view name) {
    return game_.assets().GetTemplate(name);
}

}  // namespace test
