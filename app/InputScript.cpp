#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/RegularFile.h"

namespace app {
namespace {

constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

// The menu key each "press" name stands for.
bool engine::Input::MenuPresses::*PressFlag(const std::string& name) {
    using P = engine::Input::MenuPresses;
    static const std::pair<const char*, bool P::*> names[] = {{"pause", &P::pause}, {"up", &P::up},
                                                               {"down", &P::down},   {"left", &P::left},
                                                               {"right", &P::right}, {"confirm", &P::confirm}};
    for (const auto& [n, flag] : names)
        if (name == n) return flag;
    return nullptr;
}

// An axis as written, checked before it is narrowed to a float (a double far out of a float's range does not
// convert).
std::optional<float> Axis(const nlohmann::json& value) {
    const double axis = value.get<double>();
    if (!(std::abs(axis) <= 1.0)) return std::nullopt;
    return static_cast<float>(axis);
}

// The problem with one parsed line, or the entry it gives.
std::variant<InputScript::Entry, std::string> ReadEntry(const nlohmann::json& j) {
    if (!j.is_object()) return "expected an object like {\"t\": 0.5, \"joy\": [0, 1]}";
    if (!j.contains("t") || !j["t"].is_number()) return "\"t\" must be a number";
    if (!j.contains("joy") && !j.contains("press")) return "\"joy\" or \"press\" is missing";
    for (const auto& [key, value] : j.items())
        if (key != "t" && key != "joy" && key != "press") return "unknown key \"" + key + "\"";
    const double t = j["t"].get<double>();
    if (!(t >= 0.0)) return "\"t\" must not be negative";
    InputScript::Entry e{t, std::nullopt, {}};
    if (j.contains("joy")) {
        const nlohmann::json& joy = j["joy"];
        if (!joy.is_array() || joy.size() != 2 || !joy[0].is_number() || !joy[1].is_number())
            return "\"joy\" must be an array of two numbers";
        const std::optional<float> x = Axis(joy[0]);
        const std::optional<float> y = Axis(joy[1]);
        if (!x || !y) return "\"joy\" axes must lie in -1..1";
        e.joy = glm::vec2(*x, *y);
    }
    if (j.contains("press")) {
        const nlohmann::json& press = j["press"];
        if (!press.is_string() || !PressFlag(press.get<std::string>()))
            return "\"press\" must be one of \"pause\", \"up\", \"down\", \"left\", \"right\", \"confirm\"";
        e.press = press.get<std::string>();
    }
    return e;
}

// `where` is "<file>:<line>"; a syntax error names the column within the line.
InputScript::Entry ParseLine(const std::string& line, const std::string& where) {
    auto entry = ReadEntry(engine::JsonFile::Parse(line, where));
    if (auto* problem = std::get_if<std::string>(&entry)) throw std::runtime_error(where + ": " + *problem);
    return std::get<InputScript::Entry>(entry);
}

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
    const engine::RegularFile::Result read = engine::RegularFile::Read(file, kMaxScriptBytes);
    if (read.status != engine::RegularFile::Status::Read)
        throw std::runtime_error(file.string() + ": cannot read the input script: " + read.problem);
    std::istringstream in(read.text);
    std::vector<Entry> entries;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        entries.push_back(ParseLine(line, file.string() + ":" + std::to_string(number)));
    }
    return FromEntries(std::move(entries));
}

InputScript InputScript::FromEntries(std::vector<Entry> entries) {
    InputScript s;
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.t < b.t; });
    s.entries_ = std::move(entries);
    return s;
}

glm::vec2 InputScript::JoystickAt(double t) const {
    // The last entry whose time has come that sets the stick; entries that only press a key leave it.
    auto e = std::upper_bound(entries_.begin(), entries_.end(), t + engine::Time::kTimeEpsilon,
                              [](double time, const Entry& entry) { return time < entry.t; });
    while (e != entries_.begin())
        if (const auto& joy = (--e)->joy) return *joy;
    return glm::vec2(0.0f);
}

engine::Input::MenuPresses InputScript::PressesIn(double from, double to) const {
    engine::Input::MenuPresses presses;
    for (const Entry& e : entries_) {
        if (e.t > to + engine::Time::kTimeEpsilon) break;
        if (e.press.empty() || e.t <= from + engine::Time::kTimeEpsilon) continue;
        presses.*PressFlag(e.press) = true;
    }
    return presses;
}

}  // namespace app
