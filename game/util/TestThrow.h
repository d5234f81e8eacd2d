#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class RigidBody;
}

// Pushes a rigid body once, with force `direction` × `power`, each time the `throwNow` switch is set; the
// switch clears itself.
class TestThrow : public engine::Component {
  public:
    engine::RigidBody* rb = nullptr;
    glm::vec3 direction{0.0f, 1.0f, 1.0f};
    float power = 100.0f;
    bool throwNow = false;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnPhysicsStep() override;
};
