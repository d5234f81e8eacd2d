#pragma once

#include "engine/core/Component.h"

namespace engine {
class RigidBody;
}

// A loose piece of broken scenery (a small brick, a door part): once its body has been loose for `restTime`
// seconds it stops colliding, sinks `sinkDepth` units into the floor over `sinkTime` seconds and hides, so
// the pieces of a match cost nothing once they have settled.
class DebrisSink : public engine::Component {
  public:
    float restTime = 3.0f;
    float sinkTime = 1.0f;
    float sinkDepth = 1.0f;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

  private:
    void StartSinking();
    void Sink(float dt);

    engine::RigidBody* body_ = nullptr;
    float loose_ = 0.0f;
    float sunk_ = 0.0f;
    bool sinking_ = false;
};
