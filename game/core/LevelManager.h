#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

class Levels_data;

// Scene order of the game: loads the scene that follows the active one, and tells the active scene's level
// number within its chapter. One per scene.
class LevelManager : public engine::Component, public engine::SceneSingleton<LevelManager> {
  public:
    Levels_data* data = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // Asks for the next scene of `data`; after the last scene of a chapter, or from a scene in no chapter,
    // the first scene of chapter 1. Loads nothing (and logs an error) when there is nothing to fall back on.
    void LoadNextScene();
    // The active scene's 1-based position in its chapter; 1 when no chapter lists it.
    int GetLevelNumber();

  protected:
    void OnWake() override;

  private:
    // False (with an error logged) when `data` is not set.
    bool HasData() const;

    std::string empty;
};
