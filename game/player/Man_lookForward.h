#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class Man_move;

// Turns the stickman's visible body smoothly toward its running direction, the short way round.
class Man_lookForward : public engine::Component {
  public:
    engine::Transform* rotPart = nullptr;
    Man_move* moves = nullptr;
    engine::SceneObject* main = nullptr;
    float turnSmoothTime = 0.1f;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handlers.
    void Stunned(bool state);
    void BowledToFloor(engine::SceneObject* obj);

  protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

  private:
    bool CanTurn() const;

    float turnSmoothVelocity = 0.0f;
    bool bowledToFloor = false;
    bool stunned = false;
};
