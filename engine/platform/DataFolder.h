#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where saved progress lives: the --data-dir value if given, else $XDG_DATA_HOME/stickblast, else
// $HOME/.local/share/stickblast.
class DataFolder {
  public:
    // Reads one environment variable; nullopt when it is not set.
    using Env = std::function<std::optional<std::string>(std::string_view name)>;

    // The environment of this process.
    static Env ProcessEnv();

    // The folder, without touching the disk. An empty or relative $XDG_DATA_HOME is ignored, as the XDG rules
    // say. Throws std::runtime_error when --data-dir is given but empty, or when neither variable can be
    // used.
    static std::filesystem::path Resolve(std::optional<std::string> dataDirFlag, const Env& env);

    // Creates the folder and its parents if needed and returns it; throws std::runtime_error naming the
    // folder when it cannot be made.
    static std::filesystem::path Ensure(const std::filesystem::path& folder);
};

}  // namespace engine
