#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

class Hitpoints;

// The player's death: the stickman bursts into body parts in the player's colours and the match is told
// (OnPlayerDeath, once), whether the hit points ran out or the stickman fell into the water.
class Player_death : public engine::Component {
  public:
    engine::SceneObject* cameraMain = nullptr;
    Hitpoints* hp = nullptr;
    engine::SceneObject* main = nullptr;
    engine::SceneObject* explodeFX = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    // Handler of the hit points' death notifications.
    void Death();
    // Scheduled operation: paints the burst in the player's material.
    void KostilNahooi();

  protected:
    void OnFirstFrame() override;

  private:
    void KeepCameraOut();

    bool dead = false;
};
