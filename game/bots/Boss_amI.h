#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// Announces the boss on its first frame, which makes the level a boss level.
class Boss_amI : public engine::Component {
  public:
    bool iAmBoss = true;
    engine::SceneObject* main = nullptr;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFirstFrame() override;
};
