/*
 * Checks a level list in three passes and gathers its findings in a report instead of throwing.
 * The first pass maps each described scene to its path, the second walks the chapters against that
 * map and the caller's file test, and the third looks for descriptions whose scene no chapter
 * named. The order matters, since the second pass needs the finished map of descriptions and the
 * third needs the finished map of listed scenes.
 */
#include "app/LevelListCheck.h"

#include <map>

#include "game/core/Levels_data.h"

namespace app {
namespace {

// The chapter comes in counted from zero but the field names count from one: chapter 0 and index 3
// give "/fields/Levels_chapter_1/3".
std::string ChapterPath(std::size_t chapter, std::size_t index) {
    return "/fields/Levels_chapter_" + std::to_string(chapter + 1) + "/" + std::to_string(index);
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

LevelListCheck::Report LevelListCheck::Run(const Levels_data& list, const std::string& label,
                                           const LevelExists& levelExists) {
    Report report;
    const auto error = [&](const std::string& path, const std::string& what) {
        report.errors.push_back(label + ": " + path + ": " + what);
    };
    const auto warn = [&](const std::string& path, const std::string& what) {
        report.warnings.push_back(label + ": " + path + ": " + what);
    };

    if (list.Levels_chapter_1.empty()) error("/fields/Levels_chapter_1", "the first chapter lists no level");

    std::map<std::string, std::string> described;  // scene -> path of its first description
    for (std::size_t i = 0; i < list.descriptions.size(); ++i) {
        const std::string path = "/fields/descriptions/" + std::to_string(i);
        // emplace leaves an existing entry alone, so `first` points at the earliest description
        // whether or not this one went in.
        const auto [first, fresh] = described.emplace(list.descriptions[i].scene, path);
        if (!fresh)
            warn(path,
                 "a second description of " + Quoted(first->first) + " (the one at " + first->second + " is shown)");
    }

    std::map<std::string, std::string> listed;  // scene -> path of its first entry
    const auto chapters = list.Chapters();
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        for (std::size_t i = 0; i < chapters[c]->size(); ++i) {
            const std::string& scene = (*chapters[c])[i];
            const std::string path = ChapterPath(c, i);
            const auto [first, fresh] = listed.emplace(scene, path);
            if (!fresh) {
                warn(path, Quoted(scene) + " is listed already at " + first->second +
                               "; play always goes on after that first entry");
                // The file and description tests already ran for the first entry, so a missing
                // level listed twice yields one error.
                continue;
            }
            if (!levelExists(scene)) error(path, "no level file for " + Quoted(scene));
            if (!described.contains(scene)) warn(path, Quoted(scene) + " has no entry in /fields/descriptions");
        }
    }

    for (std::size_t i = 0; i < list.descriptions.size(); ++i)
        if (!listed.contains(list.descriptions[i].scene))
            error("/fields/descriptions/" + std::to_string(i) + "/scene",
                  Quoted(list.descriptions[i].scene) + " is in no chapter");
    return report;
}

}  // namespace app
