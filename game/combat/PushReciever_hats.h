#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class RigidBody;
class SceneObject;
}  // namespace engine

// Lets blasts blow a loose hat away: every push addressed to the hat becomes a plain force on its body.
class PushReciever_hats : public engine::Component {
  public:
    engine::RigidBody* rb = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handler.
    void PushCheck(engine::SceneObject* unit, glm::vec3 dir, float power);

  protected:
    void OnFirstFrame() override;
};
