#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class SceneObject;
}

// The per-fighter score table: parallel lists, entry i of each for the i-th registered fighter. Fighters are
// never removed, so an index never changes. One per scene.
class ScoreManager : public engine::Component, public engine::SceneSingleton<ScoreManager> {
  public:
    std::vector<engine::SceneObject*> gamers;
    std::vector<std::string> nicknames;
    std::vector<int> points;
    std::vector<bool> alive;

    void Fields(engine::FieldVisitor& v) override;

    // Appends the fighter with 0 points, alive.
    void AddGamer(engine::SceneObject* gamer, const std::string& nickname);
    // The living fighter with the most points; ties go to the earlier registered one. Null when no registered
    // fighter is alive.
    engine::SceneObject* GetTopScoreGamer() const;

  protected:
    void OnWake() override;
};
