#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

enum class Command { Play, Sim, Check, Levels, Help };

// Everything the command line can say; see Usage().
struct Options {
    Command command = Command::Play;
    std::optional<std::string> level;
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    double seconds = 60.0;
    bool untilNextLevel = false;
    bool autoplay = false;
    std::optional<std::string> inputFile;
    std::optional<std::string> traceFile;
    std::optional<std::string> stateFile;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowSet = false;  // --window was given (sim: fit the screen to it instead of the cameras' own)
    bool fullscreen = false;
    std::optional<std::string> screenshotFile;  // play and sim: the frame at `screenshotAt` seconds, as PNG
    double screenshotAt = 0.0;
    std::optional<std::string> recordFile;      // play: record the run
    std::optional<std::string> replayFile;      // play and sim: run a recording instead
    bool force = false;                         // replay a recording made by another version
    std::optional<std::string> frameTimesFile;  // play: start-up and per-frame times, as JSON, written at exit
    std::vector<std::string> files;             // check
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws UsageError naming the offending argument. "--help" or "-h" anywhere asks for the usage (Command::Help).
Options ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

}  // namespace app
