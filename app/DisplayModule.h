#pragma once

#include "app/Display.h"

namespace app {

// The display module's side of Display: the windowed game loop and the off-screen screenshot.
class DisplayModule final : public Display {
  public:
    bool Play(Game& game, engine::KeyValueStore& store, const PlayLoop::Settings& settings) override;
    void Shoot(engine::Scene& scene, const engine::Input& input, const std::filesystem::path& fontFile,
               const std::filesystem::path& file) override;
};

}  // namespace app

// What Display::Load looks up in the module: the one DisplayModule of the process.
extern "C" app::Display* stickblast_display();
