#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// Registers the player on the score table on its first frame, under the profile's name, and tells the table
// which line is the player's.
class ScoreTableAdd_player : public engine::Component {
  public:
    engine::SceneObject* main = nullptr;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFirstFrame() override;
};
