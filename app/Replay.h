#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Input.h"

namespace app {

// A recorded run of the game: what it started from and, frame by frame, the time step and the input the game
// read. Replaying the frames through the same runtime reproduces the run exactly.
//
// The file is JSON lines. The first line is the header:
//   {"replay":"stickblast","format":1,"version":"0.10.0","level":"new_lvl_1","seed":7,"autoplay":false,
//    "screen":[1280,720],"progress":{...the saved progress at the start, or null...}}
// Then one line per frame: {"f":1,"dt":0.016,"in":{"joy":[0.5,1]}} where "in" holds the fields of the input that
// changed since the previous frame ("joy", "held", "back", "drag", "from", "at", "focusLost", and the menu presses
// "pause", "up", "down", "left", "right", "confirm", "click", "clickAt"), "screen" when its size changed, and
// every `kCheckEvery` frames a "check" of the bus events raised so far: {"events":N,"hash":"<16 hex digits>"}.
class Replay {
  public:
    static constexpr int kFormat = 1;
    static constexpr std::uint64_t kCheckEvery = 60;

    struct Header {
        std::string version;
        std::string level;
        std::uint64_t seed = 0;
        bool autoplay = false;
        glm::ivec2 screen{1280, 720};
        nlohmann::json progress;  // the store's file content at the start; null for a fresh store
    };
    struct Check {
        std::uint64_t events = 0;
        std::uint64_t hash = 0;
        bool operator==(const Check&) const = default;
    };
    struct Frame {
        double dt = 0.0;
        engine::Input input;
        glm::ivec2 screen{0, 0};     // the screen size this frame
        std::optional<Check> check;  // the bus after this frame
    };

    // Reads a recording. A line that is cut short at the end of the file (a run killed while writing) is dropped
    // with a warning on `warnings`; any other bad line is refused with "<file>:<line>: <problem>". A recording by
    // another version of the game is refused unless `force`, then replayed with a warning. Throws
    // std::runtime_error.
    static Replay Load(const std::filesystem::path& file, bool force, std::ostream& warnings);

    static std::string HeaderLine(const Header& header);
    // What a recording holds before its first frame: the header's screen and no input.
    static Frame Start(const Header& header);
    // `previous` is the frame before, or Start() for the first frame.
    static std::string FrameLine(std::uint64_t number, const Frame& frame, const Frame& previous);
    // The version this build writes into its recordings.
    static const char* GameVersion();

    const Header& header() const { return header_; }
    const std::vector<Frame>& frames() const { return frames_; }

  private:
    Header header_;
    std::vector<Frame> frames_;
};

}  // namespace app
