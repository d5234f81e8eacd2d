#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Reading JSON documents for the loaders, and the wording of JSON values and paths in their messages.
class JsonFile {
  public:
    // Arrays and objects nest at most this deep. Real files stay near ten; the bound keeps every recursive
    // walk over a loaded document far from the end of the stack.
    static constexpr std::size_t kMaxDepth = 256;

    // Throws LoadError: "<label>: file not found", "<label>: line 3, column 7: <syntax problem>",
    // "<label>: /objects/0/children/0: nested deeper than 256 levels", "<label>: cannot read the file: it is a
    // FIFO". Only regular files are read.
    static nlohmann::json Read(const std::filesystem::path& file, const std::string& label);
    static nlohmann::json Parse(std::string_view text, const std::string& label);

    // A value as a message quotes it: "fast", 5, [1,2]; long values are cut short, and only the part shown is
    // ever rendered.
    static std::string Brief(const nlohmann::json& value);
    // One JSON-pointer step: "/" + key, with '~' and '/' escaped.
    static std::string Step(std::string_view key);
    static std::string Step(std::size_t index);
};

}  // namespace engine
