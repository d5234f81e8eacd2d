/*
 * Collects the scene names from the shipped level list by walking the chapter keys in a fixed
 * order, so the result does not depend on how the JSON object orders its keys.
 */
#include "tests/support/ListedLevels.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace test {

std::vector<std::string> ListedLevels() {
    std::ifstream in(std::string(STICKBLAST_ASSET_DIR) + "/data/Levels.json");
    const nlohmann::json fields = nlohmann::json::parse(in)["fields"];
    std::vector<std::string> levels;
    for (const char* chapter : {"Levels_chapter_1", "Levels_chapter_2", "Levels_chapter_3"})
        for (const auto& scene : fields[chapter]) levels.push_back(scene.get<std::string>());
    return levels;
}

}  // namespace test
