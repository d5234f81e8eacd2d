/*
 * Reads a script with one JSON object per line into two lists, joystick positions and menu
 * presses, and answers what applies at a given time. A joystick position holds until the next one,
 * while a press counts only in the interval that contains its time. Loading stops with an
 * exception at the first bad line. Load ends in FromEntries, whose sorting both lookups rely on.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "app/MenuKeys.h"
#include "engine/core/Time.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/RegularFile.h"

namespace app {
namespace {

// 64 MiB, the limit handed to the file reader in Load.
constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

// An axis as written, checked before it is narrowed to a float (a double far out of a float's range does not
// convert).
std::optional<float> Axis(const nlohmann::json& value) {
    const double axis = value.get<double>();
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // along with values beyond 1.
    if (!(std::abs(axis) <= 1.0)) return std::nullopt;
    return static_cast<float>(axis);
}

// What one line sets: the joystick, a menu press, or both.
struct Line {
    std::optional<InputScript::Entry> joy;
    std::optional<InputScript::Press> press;
};

// The problem with one parsed line, or what it gives.
std::variant<Line, std::string> ReadEntry(const nlohmann::json& j) {
    if (!j.is_object()) return "expected an object like {\"t\": 0.5, \"joy\": [0, 1]}";
    if (!j.contains("t") || !j["t"].is_number()) return "\"t\" must be a number";
    if (!j.contains("joy") && !j.contains("press")) return "\"joy\" or \"press\" is missing";
    // Unknown keys are refused, so a misspelt "press" beside a valid "joy" is reported and not
    // silently dropped.
    for (const auto& [key, value] : j.items())
        if (key != "t" && key != "joy" && key != "press") return "unknown key \"" + key + "\"";
    const double t = j["t"].get<double>();
    if (!(t >= 0.0)) return "\"t\" must not be negative";
    Line line;
    if (j.contains("joy")) {
        if (!j["joy"].is_array() || j["joy"].size() != 2 || !j["joy"][0].is_number() || !j["joy"][1].is_number())
            return "\"joy\" must be an array of two numbers";
        const std::optional<float> x = Axis(j["joy"][0]);
        const std::optional<float> y = Axis(j["joy"][1]);
        if (!x || !y) return "\"joy\" axes must lie in -1..1";
        line.joy = InputScript::Entry{t, glm::vec2(*x, *y)};
    }
    if (j.contains("press")) {
        // The key is kept as a pointer to a member of MenuPresses, null when the value is no
        // string or Find knows no such name. PressesIn later sets the flag through it.
        bool engine::Input::MenuPresses::*key =
            j["press"].is_string() ? MenuKeys::Find(j["press"].get<std::string>()) : nullptr;
        if (!key) return "\"press\" must be one of \"pause\", \"up\", \"down\", \"left\", \"right\", \"confirm\"";
        line.press = InputScript::Press{t, key};
    }
    return line;
}

// `where` is "<file>:<line>"; a syntax error names the column within the line.
Line ParseLine(const std::string& line, const std::string& where) {
    auto entry = ReadEntry(engine::JsonFile::Parse(line, where));
    if (auto* problem = std::get_if<std::string>(&entry)) throw std::runtime_error(where + ": " + *problem);
    return std::get<Line>(entry);
}

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
    const engine::RegularFile::Result read = engine::RegularFile::Read(file, kMaxScriptBytes);
    if (read.status != engine::RegularFile::Status::Read)
        throw std::runtime_error(file.string() + ": cannot read the input script: " + read.problem);
    std::istringstream in(read.text);
    std::vector<Entry> entries;
    std::vector<Press> presses;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        // Blank lines are skipped but still counted, so the line numbers in messages match the
        // file. The "\r" makes an empty line with Windows line ends count as blank.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        const Line line = ParseLine(text, file.string() + ":" + std::to_string(number));
        if (line.joy) entries.push_back(*line.joy);
        if (line.press) presses.push_back(*line.press);
    }
    return FromEntries(std::move(entries), std::move(presses));
}

InputScript InputScript::FromEntries(std::vector<Entry> entries, std::vector<Press> presses) {
    InputScript s;
    // A stable sort keeps the given order among equal times, so of two joystick entries at 1.0 the
    // later one in the list is the one JoystickAt returns.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.t < b.t; });
    std::stable_sort(presses.begin(), presses.end(), [](const Press& a, const Press& b) { return a.t < b.t; });
    s.entries_ = std::move(entries);
    s.presses_ = std::move(presses);
    return s;
}

glm::vec2 InputScript::JoystickAt(double t) const {
    // Finds the first entry later than t, so the one before it is in force. With entries at 0.5
    // and 2.0, t = 1.0 gives the first, and t = 0.2 gives a centred stick. The epsilon lets an
    // entry due at t count despite rounding.
    const auto after = std::upper_bound(entries_.begin(), entries_.end(), t + engine::Time::kTimeEpsilon,
                                        [](double time, const Entry& e) { return time < e.t; });
    return after == entries_.begin() ? glm::vec2(0.0f) : std::prev(after)->joy;
}

// Covers times after `from` up to and including `to`, so intervals that meet end to end report a
// press once: one at 1.0 belongs to 0.5..1.0, not to 1.0..1.5. Stopping at the first later press
// depends on the sorted order.
engine::Input::MenuPresses InputScript::PressesIn(double from, double to) const {
    engine::Input::MenuPresses pressed;
    for (const Press& p : presses_) {
        if (p.t > to + engine::Time::kTimeEpsilon) break;
        if (p.t > from + engine::Time::kTimeEpsilon) pressed.*p.key = true;
    }
    return pressed;
}

}  // namespace app
