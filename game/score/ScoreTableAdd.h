#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

class Bot_name;

// Registers its bot on the score table on its first frame, under the name its Bot_name has already chosen.
class ScoreTableAdd : public engine::Component {
  public:
    engine::SceneObject* main = nullptr;
    Bot_name* botName = nullptr;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFirstFrame() override;
};
