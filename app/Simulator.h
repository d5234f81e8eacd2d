#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "app/InputScript.h"
#include "app/Replay.h"
#include "engine/core/Time.h"

namespace engine {
class KeyValueStore;
}

namespace app {

class Game;

// The headless, deterministic run: frames of exactly 1/60 s, the joystick from a script or the autopilot, a
// trace of every bus raise and engine milestone, and a JSON summary as the last line of output.
class Simulator {
  public:
    struct Settings {
        std::string level;
        double seconds = 60.0;
        bool untilNextLevel = false;
        bool autoplay = false;
        InputScript input;
        std::uint64_t seed = 0;
        std::string traceFile;       // empty: no trace
        std::string stateFile;       // empty: no state dump
        std::string screenshotFile;  // empty: no screenshot
        double screenshotAt = 0.0;
        std::optional<glm::ivec2> screen;  // the screen's size in pixels; unset: the cameras' own
        // Replays a recording instead: its frames, time steps and input; `seconds`, `autoplay` and `input` unused.
        const Replay* replay = nullptr;
        std::filesystem::path cacheDir;  // empty: nothing cached
    };

    static constexpr double kFrameSeconds = engine::Time::kHeadlessFrame;

    Simulator(Game& game, engine::KeyValueStore& store) : game_(&game), store_(&store) {}

    // Prints the summary line to `out`; throws on load errors and unwritable output files. Returns false when a
    // replay did not reproduce its recording.
    bool Run(const Settings& settings, std::ostream& out);

  private:
    Game* game_;
    engine::KeyValueStore* store_;
};

}  // namespace app
