#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class RigidBody;
}

// The boss's bowling ball: a heavy rolling body, thrown once and then left to physics.
class Bowl_ball : public engine::Component {
  public:
    engine::RigidBody* rb = nullptr;
    bool testTrhow = false;

    void Fields(engine::FieldVisitor& v) override;

    // One push of `power` along `dir` (its length does not matter).
    void Throw(const glm::vec3& dir, float power);
};
