#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// The player's HUD pieces that go away as the match ends: the bomb button at game over, the joystick at the
// celebration, the counters 1.5 s after any end.
class PlayerUI : public engine::Component {
  public:
    engine::SceneObject* bombUI = nullptr;
    engine::SceneObject* joyUI = nullptr;
    engine::SceneObject* childsUI = nullptr;
    engine::SceneObject* botAliveUI = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    // Bus handlers.
    void GameOverEv();
    void DisableJoystick();
    void Win();

    // Scheduled operation.
    void DelayedDisable();

  protected:
    void OnFirstFrame() override;
};
