#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

// The level list: scene names per chapter, in play order. It decides which scene follows the active one and
// where the active one stands in its chapter. An asset has no scene of its own, so callers pass the name of
// the active scene.
class Levels_data : public engine::Asset {
  public:
    std::vector<std::string> Levels_chapter_1;
    std::vector<std::string> Levels_chapter_2;
    std::vector<std::string> Levels_chapter_3;

    void Fields(engine::FieldVisitor& v) override;

    // The entry after the first occurrence of `activeScene` in the first chapter that lists it; empty when it
    // is the last of its chapter or in no chapter.
    std::string GetNextSceneToLoad(std::string_view activeScene) const;
    // The 1-based position of the first occurrence of `activeScene` in the first chapter that lists it; 1
    // when no chapter does.
    int GetLevelNumber(std::string_view activeScene) const;

  private:
    struct Position {
        const std::vector<std::string>* chapter;
        std::size_t index;
    };
    // Where `activeScene` first stands, chapters searched in order; chapter null when it is in none.
    Position Find(std::string_view activeScene) const;
};
