#include "game/core/Levels_data.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"

void Levels_data::Fields(engine::FieldVisitor& v) {
    v.Field("Levels_chapter_1", Levels_chapter_1);
    v.Field("Levels_chapter_2", Levels_chapter_2);
    v.Field("Levels_chapter_3", Levels_chapter_3);
}

Levels_data::Position Levels_data::Find(std::string_view activeScene) const {
    for (const std::vector<std::string>* chapter :
         {&Levels_chapter_1, &Levels_chapter_2, &Levels_chapter_3}) {
        const auto it = std::find(chapter->begin(), chapter->end(), activeScene);
        if (it != chapter->end()) return {chapter, static_cast<std::size_t>(it - chapter->begin())};
    }
    return {nullptr, 0};
}

std::string Levels_data::GetNextSceneToLoad(std::string_view activeScene) const {
    const Position at = Find(activeScene);
    if (!at.chapter || at.index + 1 >= at.chapter->size()) return "";
    return (*at.chapter)[at.index + 1];
}

int Levels_data::GetLevelNumber(std::string_view activeScene) const {
    const Position at = Find(activeScene);
    return at.chapter ? static_cast<int>(at.index) + 1 : 1;
}
