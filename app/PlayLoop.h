#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class KeyValueStore;
}

namespace app {

class Game;

// The windowed game: opens the window, runs frames of measured time (DESIGN's frame order, drawing between the
// after-frame pass and the end of the frame) until the window is closed or Escape / back is pressed. Losing focus
// pauses the game (time scale 0) until focus returns. Every screen camera follows the window's size. With
// autoplay the built-in pilot steers the player instead of the keyboard, mouse and gamepad.
class PlayLoop {
  public:
    struct Settings {
        std::string level;
        std::uint64_t seed = 0;
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool autoplay = false;  // attract mode: the autopilot holds the joystick
        std::optional<std::string> screenshotFile;  // written once `screenshotAt` seconds of play have passed; then quits
        double screenshotAt = 0.0;
        std::filesystem::path cacheDir;  // empty: nothing cached
        std::optional<std::string> frameTimesFile;  // written when the loop ends
        std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();  // for start-up
    };

    PlayLoop(Game& game, engine::KeyValueStore& store) : game_(&game), store_(&store) {}

    // Throws std::runtime_error when the window, the renderer or the level cannot be set up.
    void Run(const Settings& settings);

  private:
    Game* game_;
    engine::KeyValueStore* store_;
};

}  // namespace app
