#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "game/core/LevelDescription.h"

// The level list: scene names per chapter, in play order, and a line about each level. It decides which scene
// follows the active one and where the active one stands in its chapter. An asset has no scene of its own, so
// callers pass the name of the active scene.
class Levels_data : public engine::Asset {
  public:
    std::vector<std::string> Levels_chapter_1;
    std::vector<std::string> Levels_chapter_2;
    std::vector<std::string> Levels_chapter_3;
    // Kept beside the chapter lists rather than in the level files, so the whole campaign reads in one place
    // and a listing needs no scene opened.
    std::vector<LevelDescription> descriptions;

    void Fields(engine::FieldVisitor& v) override;

    // The entry after the first occurrence of `activeScene` in the first chapter that lists it; after the last
    // entry of a chapter, the first entry of the next chapter that lists any; empty after the last entry of
    // the last such chapter and for a scene in no chapter.
    std::string GetNextSceneToLoad(std::string_view activeScene) const;
    // The 1-based position of the first occurrence of `activeScene` in the first chapter that lists it; 1
    // when no chapter does.
    int GetLevelNumber(std::string_view activeScene) const;
    // The chapter lists in order, chapter 1 first.
    std::vector<const std::vector<std::string>*> Chapters() const;
    // The line about `scene`; empty when the list has none.
    std::string Description(std::string_view scene) const;

  private:
    struct Position {
        std::size_t chapter;  // 0-based; kNoChapter when the scene is in none
        std::size_t index;
    };
    static constexpr std::size_t kNoChapter = 3;
    // Where `activeScene` first stands, chapters searched in order.
    Position Find(std::string_view activeScene) const;
};
