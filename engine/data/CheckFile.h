#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class AssetDatabase;

// Checks a level, template or asset file (told apart by its "objects", "root" or "type" key) as loading it
// would, and returns its problems ("<file>: <json path>: <problem>"); empty when it is valid. Templates and
// assets it names come from `assets`.
std::vector<std::string> CheckFile(AssetDatabase& assets, const std::filesystem::path& file);
// The same with the assets folder the file sits in: <assets>/levels|templates|data/<file>, else the file's
// own folder.
std::vector<std::string> CheckFile(const std::filesystem::path& file);

}  // namespace engine
