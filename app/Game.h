#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/data/AssetDatabase.h"

class Levels_data;

namespace engine {
class Runtime;
}

namespace app {

// Puts engine and game together for one run: registers every component class, owns the assets, builds level
// scenes with their systems, and knows the level list.
class Game {
  public:
    static constexpr const char* kLevelListAsset = "Levels";

    explicit Game(std::filesystem::path assetDir);

    // Every engine and game class, registered once per process.
    static void RegisterComponents();

    engine::AssetDatabase& assets() { return assets_; }
    // The run's sound: run by the frames unless a windowed run attaches the sound card (PlayDevices).
    engine::AudioService& audio() { return audio_; }
    // Makes `runtime` build scenes through this game (level names or paths to level files), each with its
    // audio system, and applies the player's stored sound settings.
    void Install(engine::Runtime& runtime);

    // The level list; throws engine::LoadError when the list asset is broken.
    const Levels_data& LevelList();
    std::string FirstLevel();

    struct CheckReport {
        std::vector<std::string> problems;
        std::vector<std::string> warnings;
    };
    // Problems of every shipped level, template and asset file, and what is wrong with the level list.
    CheckReport CheckShipped();

  private:
    std::vector<std::filesystem::path> ShippedFiles() const;

    engine::AssetDatabase assets_;
    engine::AudioService audio_;
};

}  // namespace app
