#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Reading JSON documents for the loaders, and the wording of JSON values and paths in their messages.
class JsonFile {
  public:
    // Throws LoadError: "<label>: file not found", "<label>: line 3, column 7: <syntax problem>".
    static nlohmann::json Read(const std::filesystem::path& file, const std::string& label);
    static nlohmann::json Parse(std::string_view text, const std::string& label);

    // A value as a message quotes it: "fast", 5, [1,2]; long values are cut short.
    static std::string Brief(const nlohmann::json& value);
    // One JSON-pointer step: "/" + key, with '~' and '/' escaped.
    static std::string Step(std::string_view key);
    static std::string Step(std::size_t index);
};

}  // namespace engine
