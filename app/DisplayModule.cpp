/*
 * Serves each call with a PlayLoop or FrameShooter made just for it, so nothing is kept between
 * calls.
 */
#include "app/DisplayModule.h"

#include "app/FrameShooter.h"

namespace app {

bool DisplayModule::Play(Game& game, engine::KeyValueStore& store, const PlayLoop::Settings& settings) {
    return PlayLoop(game, store).Run(settings);
}

void DisplayModule::Shoot(engine::Scene& scene, const engine::Input& input, const std::filesystem::path& fontFile,
                          const std::filesystem::path& file) {
    FrameShooter(fontFile, file).Shoot(scene, input);
}

}  // namespace app

extern "C" app::Display* stickblast_display() {
    // Built on the first call and owned by the module, so callers must not delete it.
    static app::DisplayModule module;
    return &module;
}
