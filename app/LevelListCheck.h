#pragma once

#include <functional>
#include <string>
#include <vector>

class Levels_data;

namespace app {

// What is wrong with the level list, each line naming the list's file, the JSON path and the problem.
// Errors stop a shipped game from playing its campaign (an empty first chapter, a listed level with no
// file, a description of a level no chapter lists); warnings are allowed but probably unmeant (a level
// listed twice, whose later entries play never reaches, a level without a description, or with two).
class LevelListCheck {
  public:
    struct Report {
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };
    using LevelExists = std::function<bool(const std::string& scene)>;

    // `label` names the list's file in every line.
    static Report Run(const Levels_data& list, const std::string& label, const LevelExists& levelExists);
};

}  // namespace app
