#include "app/InputScript.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace app {
namespace {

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

glm::vec2 ParseJoy(const nlohmann::json& joy) {
    if (!joy.is_array() || joy.size() != 2 || !joy[0].is_number() || !joy[1].is_number())
        throw std::runtime_error("\"joy\" must be an array of two numbers");
    const glm::vec2 v(joy[0].get<float>(), joy[1].get<float>());
    if (std::abs(v.x) > 1.0f || std::abs(v.y) > 1.0f) throw std::runtime_error("\"joy\" axes must lie in -1..1");
    return v;
}

std::string ParsePress(const nlohmann::json& press) {
    if (!press.is_string() || !PressFlag(press.get<std::string>()))
        throw std::runtime_error("\"press\" must be one of \"pause\", \"up\", \"down\", \"left\", \"right\", "
                                 "\"confirm\"");
    return press.get<std::string>();
}

InputScript::Entry ParseLine(const std::string& line) {
    const nlohmann::json j = nlohmann::json::parse(line);  // throws with the column
    if (!j.is_object()) throw std::runtime_error("expected an object like {\"t\": 0.5, \"joy\": [0, 1]}");
    if (!j.contains("t") || !j["t"].is_number()) throw std::runtime_error("\"t\" must be a number");
    if (!j.contains("joy") && !j.contains("press")) throw std::runtime_error("\"joy\" or \"press\" is missing");
    for (const auto& [key, value] : j.items())
        if (key != "t" && key != "joy" && key != "press") throw std::runtime_error("unknown key \"" + key + "\"");
    const double t = j["t"].get<double>();
    if (t < 0.0) throw std::runtime_error("\"t\" must not be negative");
    InputScript::Entry e{t, std::nullopt, {}};
    if (j.contains("joy")) e.joy = ParseJoy(j["joy"]);
    if (j.contains("press")) e.press = ParsePress(j["press"]);
    return e;
}

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot open input script");
    std::vector<Entry> entries;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            entries.push_back(ParseLine(line));
        } catch (const std::exception& e) {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + e.what());
        }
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
    glm::vec2 joy(0.0f);
    for (const Entry& e : entries_) {
        if (e.t > t + engine::Time::kTimeEpsilon) break;
        if (e.joy) joy = *e.joy;
    }
    return joy;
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
