/*
 * Picks the folder for saved data and creates it, in two separate steps: Resolve only works out a
 * path, and Ensure touches the disk. Resolve reads variables through the function it is given, so
 * a caller can supply something other than the process environment.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kAppFolder = "stickblast";

// A variable that is set to something other than the empty string.
std::optional<std::string> NonEmpty(const DataFolder::Env& env, std::string_view name) {
    std::optional<std::string> value = env(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace

DataFolder::Env DataFolder::ProcessEnv() {
    return [](std::string_view name) -> std::optional<std::string> {
        // A string_view need not end in a null character, which getenv requires, hence the copy.
        const char* value = std::getenv(std::string(name).c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
}

std::filesystem::path DataFolder::Resolve(std::optional<std::string> dataDirFlag, const Env& env) {
    if (dataDirFlag) {
        // An empty flag stops here rather than falling through to the environment.
        if (dataDirFlag->empty()) throw std::runtime_error("--data-dir was given an empty folder name");
        return std::filesystem::path(*dataDirFlag);
    }
    // A value of "/srv/data" gives /srv/data/stickblast, while a relative "data" is passed over
    // and HOME is tried.
    if (const auto xdg = NonEmpty(env, "XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / kAppFolder;
    }
    if (const auto home = NonEmpty(env, "HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / kAppFolder;
    }
    throw std::runtime_error(
        "cannot place the data folder: neither $XDG_DATA_HOME (absolute) nor $HOME is set; pass --data-dir "
        "DIR");
}

std::filesystem::path DataFolder::Ensure(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A path that exists but is no directory ends in the throw below, even if create_directories
    // reported no error.
    if (!error && !std::filesystem::is_directory(folder, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) throw std::runtime_error("cannot create the data folder " + folder.string() + ": " + error.message());
    return folder;
}

}  // namespace engine
