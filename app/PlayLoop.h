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
class Replay;

// The windowed game: opens the window, runs frames of measured time (DESIGN's frame order, drawing between the
// after-frame pass and the end of the frame) until the window is closed, the back key is pressed or the game asks
// to quit. Escape, a gamepad's start button and losing focus reach the level's pause screen through the input.
// Every screen camera follows the window's size. With autoplay the built-in pilot steers the player instead of
// the keyboard, mouse and gamepad. A run can be recorded to a file, or a recording watched: its frames then run
// with their recorded time steps and input.
class PlayLoop {
  public:
    struct Settings {
        std::string level;
        std::uint64_t seed = 0;
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool autoplay = false;  // attract mode: the autopilot holds the joystick
        std::optional<std::string>
            screenshotFile;  // written once `screenshotAt` seconds of play have passed; then quits
        double screenshotAt = 0.0;
        std::optional<std::string> traceFile;       // as the simulator's trace, stamped with the time played
        std::optional<std::string> stateFile;       // the scene's state when the run ends
        std::optional<std::string> recordFile;      // the run as a recording
        const Replay* replay = nullptr;             // watch this recording instead of playing
        std::filesystem::path cacheDir;             // empty: nothing cached
        std::optional<std::string> frameTimesFile;  // written when the loop ends
        std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();  // for start-up
    };

    PlayLoop(Game& game, engine::KeyValueStore& store) : game_(&game), store_(&store) {}

    // Throws std::runtime_error when the window, the renderer, the level or an output file cannot be set up or
    // written. Returns false when a watched recording did not reproduce itself.
    bool Run(const Settings& settings);

  private:
    Game* game_;
    engine::KeyValueStore* store_;
};

}  // namespace app
