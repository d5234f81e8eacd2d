#include "app/InputScript.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace app {
namespace {

InputScript::Entry ParseLine(const std::string& line) {
    const nlohmann::json j = nlohmann::json::parse(line);  // throws with the column
    if (!j.is_object()) throw std::runtime_error("expected an object like {\"t\": 0.5, \"joy\": [0, 1]}");
    if (!j.contains("t") || !j["t"].is_number()) throw std::runtime_error("\"t\" must be a number");
    if (!j.contains("joy") || !j["joy"].is_array() || j["joy"].size() != 2 || !j["joy"][0].is_number() ||
        !j["joy"][1].is_number())
        throw std::runtime_error("\"joy\" must be an array of two numbers");
    for (const auto& [key, value] : j.items())
        if (key != "t" && key != "joy") throw std::runtime_error("unknown key \"" + key + "\"");
    const double t = j["t"].get<double>();
    if (t < 0.0) throw std::runtime_error("\"t\" must not be negative");
    const glm::vec2 joy(j["joy"][0].get<float>(), j["joy"][1].get<float>());
    if (std::abs(joy.x) > 1.0f || std::abs(joy.y) > 1.0f)
        throw std::runtime_error("\"joy\" axes must lie in -1..1");
    return {t, joy};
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
        joy = e.joy;
    }
    return joy;
}

}  // namespace app
