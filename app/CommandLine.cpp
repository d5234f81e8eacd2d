/*
 * Turns the argument list into one Options value, or throws UsageError at the first thing that
 * does not fit. Help is looked for first, then an optional command word, then the flags, which a
 * table matches to the commands that take them before Apply stores them. Rules that involve
 * several options run after the loop, so the order of the flags does not matter to them.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

namespace app {
namespace {

// The whole text must be used up: "12" gives 12, while "12px", " 12", an empty text and a number
// outside T's range throw. For a double, from_chars also takes "inf" and "nan", so callers that
// need a finite value must test for it.
template <class T>
T Number(const std::string& flag, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) throw UsageError(flag + " expects a number, got '" + text + "'");
    return value;
}

// Splits at the first 'x'. "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is not
// a whole number.
void ParseWindow(Options& o, const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) throw UsageError("--window expects WxH, got '" + text + "'");
    o.windowWidth = Number<int>("--window", text.substr(0, x));
    o.windowHeight = Number<int>("--window", text.substr(x + 1));
    if (o.windowWidth <= 0 || o.windowHeight <= 0) throw UsageError("--window sizes must be positive");
    o.windowSet = true;
}

// Which flags each command takes, and whether they carry a value.
struct Flag {
    bool takesValue;
    bool play, sim;
};
// The keys are views of string literals, which live as long as the program. Check and Levels have
// no column here, so they take no flag at all.
const std::map<std::string_view, Flag>& Flags() {
    static const std::map<std::string_view, Flag> flags = {
        {"--level", {true, true, true}},
        {"--data-dir", {true, true, true}},
        {"--seed", {true, true, true}},
        {"--window", {true, true, true}},
        {"--fullscreen", {false, true, false}},
        {"--seconds", {true, false, true}},
        {"--until-next-level", {false, false, true}},
        {"--autoplay", {false, true, true}},
        {"--input", {true, false, true}},
        {"--trace", {true, true, true}},
        {"--state", {true, true, true}},
        {"--screenshot", {true, true, true}},
        {"--at", {true, true, true}},
        {"--record", {true, true, false}},
        {"--replay", {true, true, true}},
        {"--force", {false, true, true}},
        {"--frame-times", {true, true, false}},
    };
    return flags;
}

// A flag listed in the table but without a branch here would be accepted and then ignored, so the
// two must grow together. `value` is empty for flags that carry none.
void Apply(Options& o, std::string_view flag, const std::string& value) {
    const std::string f(flag);
    if (flag == "--level")
        o.level = value;
    else if (flag == "--data-dir")
        o.dataDir = value;
    else if (flag == "--seed")
        o.seed = Number<std::uint64_t>(f, value);
    else if (flag == "--window")
        ParseWindow(o, value);
    else if (flag == "--fullscreen")
        o.fullscreen = true;
    else if (flag == "--seconds")
        o.seconds = Number<double>(f, value);
    else if (flag == "--until-next-level")
        o.untilNextLevel = true;
    else if (flag == "--autoplay")
        o.autoplay = true;
    else if (flag == "--input")
        o.inputFile = value;
    else if (flag == "--trace")
        o.traceFile = value;
    else if (flag == "--state")
        o.stateFile = value;
    else if (flag == "--screenshot")
        o.screenshotFile = value;
    else if (flag == "--at")
        o.screenshotAt = Number<double>(f, value);
    else if (flag == "--record")
        o.recordFile = value;
    else if (flag == "--replay")
        o.replayFile = value;
    else if (flag == "--force")
        o.force = true;
    else if (flag == "--frame-times")
        o.frameTimesFile = value;
}

}  // namespace

// Nothing ties this text to the Flags table, so a new flag has to be added to both by hand.
const char* Usage() {
    return "usage:\n"
           "  stickblast [play] [--level NAME] [--data-dir DIR] [--window WxH] [--fullscreen] [--seed N]\n"
           "                  [--autoplay] [--screenshot FILE --at T] [--trace FILE] [--state FILE] [--record FILE]\n"
           "                  [--frame-times FILE]\n"
           "  stickblast play --replay FILE [--force] [--window WxH] [--trace FILE] [--state FILE]\n"
           "  stickblast sim --level NAME|FILE [--seconds S] [--until-next-level] [--autoplay] [--input FILE]\n"
           "                 [--seed N] [--trace FILE] [--state FILE] [--data-dir DIR] [--window WxH]\n"
           "                 [--screenshot FILE --at T]\n"
           "  stickblast sim --replay FILE [--force] [--until-next-level] [--trace FILE] [--state FILE]\n"
           "                 [--screenshot FILE --at T]\n"
           "  stickblast check [FILE...]\n"
           "  stickblast levels\n"
           "  stickblast --help | -h\n"
           "\n"
           "In play: steer with a mouse or touch drag, WASD, the arrow keys or a gamepad's left stick; Escape, a\n"
           "gamepad's start button or leaving the window pauses (music and sound volume, vibration, quit).\n";
}

Options ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    // Comes before any parsing, so help wins over mistakes elsewhere and even over a flag's value:
    // `sim --level -h` asks for help.
    if (std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        o.command = Command::Help;
        return o;
    }
    std::size_t i = 0;
    // rfind at position 0 can match only at the start, so this tests for a leading "--". Without a
    // command word the default of Options, Play, stays.
    if (i < args.size() && args[i].rfind("--", 0) != 0) {
        const std::string& c = args[i++];
        if (c == "play")
            o.command = Command::Play;
        else if (c == "sim")
            o.command = Command::Sim;
        else if (c == "check")
            o.command = Command::Check;
        else if (c == "levels")
            o.command = Command::Levels;
        else
            throw UsageError("unknown command '" + c + "'");
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only names without a leading "--" become files. Anything else goes on to the table,
        // where no flag is allowed for Check, and is refused.
        if (o.command == Command::Check && a.rfind("--", 0) != 0) {
            o.files.push_back(a);
            continue;
        }
        auto it = Flags().find(a);
        const bool allowed = it != Flags().end() && ((o.command == Command::Play && it->second.play) ||
                                                     (o.command == Command::Sim && it->second.sim));
        if (!allowed) throw UsageError("unknown option '" + a + "'");
        std::string value;
        if (it->second.takesValue) {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            // Taken as it stands, even when it begins with "--": `--trace --force` names a trace
            // file "--force" and does not set force.
            value = args[++i];
        }
        // A flag given twice is stored twice, so its last value wins.
        Apply(o, a, value);
    }
    // Number lets "inf" and "nan" through. Infinity would pass the comparison with zero, so
    // isfinite has to refuse it.
    if (!(o.screenshotAt >= 0.0) || !std::isfinite(o.screenshotAt)) throw UsageError("--at must be zero or more");
    if (o.replayFile) {
        // Optionals tell "not given" from any value, so even `--seed 0` is noticed here.
        // `autoplay` is true only when its flag was given and needs no optional.
        for (const auto& [given, flag] : {std::pair{o.level.has_value(), "--level"},
                                          {o.seed.has_value(), "--seed"},
                                          {o.autoplay, "--autoplay"},
                                          {o.inputFile.has_value(), "--input"},
                                          {o.recordFile.has_value(), "--record"},
                                          {o.dataDir.has_value(), "--data-dir"}})
            if (given)
                throw UsageError(std::string(flag) + " cannot go with --replay: the recording holds what it needs");
    } else if (o.force) {
        throw UsageError("--force goes with --replay");
    }
    // Play may leave the level out, but sim must name one. Without --seconds the default of 60
    // passes this test.
    if (o.command == Command::Sim && !o.replayFile) {
        if (!o.level) throw UsageError("sim needs --level or --replay");
        if (!(o.seconds > 0.0) || !std::isfinite(o.seconds)) throw UsageError("--seconds must be positive");
    }
    return o;
}

}  // namespace app
