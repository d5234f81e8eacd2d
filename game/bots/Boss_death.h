#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// The boss's death: with `useColider` it falls on its face like a bowled fighter while a large trigger round
// it breaks the walls; with `useFX` its death effect plays where it stood.
class Boss_death : public engine::Component {
  public:
    engine::SceneObject* main = nullptr;
    bool useColider = false;
    engine::SceneObject* deathDestructCollider = nullptr;
    bool useFX = false;
    engine::SceneObject* fx = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handler.
    void TargetKilled(engine::SceneObject* target, engine::SceneObject* killer);

  protected:
    void OnFirstFrame() override;
};
