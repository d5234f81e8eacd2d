/*
 * Answers questions about level order by searching the chapter lists for a scene name. Find turns
 * the name into a chapter and index, and both the next-scene and level-number queries build on
 * that position. Nothing is cached, so edits to the lists count from the next call.
 */
#include "game/core/Levels_data.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"

void Levels_data::Fields(engine::FieldVisitor& v) {
    v.Field("Levels_chapter_1", Levels_chapter_1);
    v.Field("Levels_chapter_2", Levels_chapter_2);
    v.Field("Levels_chapter_3", Levels_chapter_3);
    v.Field("descriptions", descriptions);
}

std::vector<const std::vector<std::string>*> Levels_data::Chapters() const {
    // The pointers refer to this object's own members and must not outlive it. The number of lists
    // has to match kNoChapter: a fourth would get index 3, which now means "in no chapter".
    return {&Levels_chapter_1, &Levels_chapter_2, &Levels_chapter_3};
}

Levels_data::Position Levels_data::Find(std::string_view activeScene) const {
    const auto chapters = Chapters();
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        const auto it = std::find(chapters[c]->begin(), chapters[c]->end(), activeScene);
        if (it != chapters[c]->end()) return {c, static_cast<std::size_t>(it - chapters[c]->begin())};
    }
    return {kNoChapter, 0};
}

std::string Levels_data::GetNextSceneToLoad(std::string_view activeScene) const {
    const Position at = Find(activeScene);
    if (at.chapter == kNoChapter) return "";
    const auto chapters = Chapters();
    // In a chapter of 4, index 2 gives entry 3; index 3 fails the test and falls through to the
    // following chapters.
    if (at.index + 1 < chapters[at.chapter]->size()) return (*chapters[at.chapter])[at.index + 1];
    // The campaign goes on with the next chapter; after the last one the level manager starts it again.
    for (std::size_t c = at.chapter + 1; c < chapters.size(); ++c)
        if (!chapters[c]->empty()) return chapters[c]->front();
    return "";
}

int Levels_data::GetLevelNumber(std::string_view activeScene) const {
    const Position at = Find(activeScene);
    // The chapter is left out of the number, so counting starts again at 1 in each: index 0 of
    // chapter 2 gives 1.
    return at.chapter == kNoChapter ? 1 : static_cast<int>(at.index) + 1;
}

std::string Levels_data::Description(std::string_view scene) const {
    // If a scene is described twice, the first entry wins.
    const auto it = std::find_if(descriptions.begin(), descriptions.end(),
                                 [scene](const LevelDescription& d) { return d.scene == scene; });
    return it == descriptions.end() ? "" : it->text;
}
