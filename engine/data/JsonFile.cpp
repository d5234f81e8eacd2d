#include "engine/data/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/data/LoadError.h"

namespace engine {
namespace {

constexpr std::size_t kBriefLength = 40;

// nlohmann words its errors "[json.exception.parse_error.101] parse error at line 3, column 7: ..."; keep
// the position and the reason.
std::string SyntaxProblem(const nlohmann::json::parse_error& e) {
    std::string text = e.what();
    const std::string marker = "parse error";
    std::size_t at = text.find(marker);
    if (at == std::string::npos) return text;
    text.erase(0, at + marker.size());
    if (text.rfind(" at ", 0) == 0) text.erase(0, 4);
    if (text.rfind(": ", 0) == 0) text.erase(0, 2);
    return text;
}

}  // namespace

nlohmann::json JsonFile::Read(const std::filesystem::path& file, const std::string& label) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw LoadError({label + ": file not found"});
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError({label + ": cannot read the file"});
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), label);
}

nlohmann::json JsonFile::Parse(std::string_view text, const std::string& label) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError({label + ": " + SyntaxProblem(e)});
    }
}

std::string JsonFile::Brief(const nlohmann::json& value) {
    std::string text = value.dump();
    if (text.size() > kBriefLength) text = text.substr(0, kBriefLength) + "...";
    return text;
}

std::string JsonFile::Step(std::string_view key) {
    std::string out = "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonFile::Step(std::size_t index) {
    return "/" + std::to_string(index);
}

}  // namespace engine
