#pragma once

#include "engine/core/Component.h"

namespace engine {
class RigidBody;
}

// Rolls a rigid body (a ball) with the joystick: the vertical axis spins it about the world's right axis and
// the horizontal one about its forward axis, gaining `torque` radians per second of spin each second at full
// tilt, so pushing forward rolls it forward.
class PlayerController : public engine::Component {
  public:
    engine::RigidBody* rb = nullptr;
    float torque = 10.0f;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnPhysicsStep() override;
};
