#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// Casts a ray of length `dist` each frame from half a unit above `obj`, along its forward tipped slightly down,
// and logs the name of a wall it meets (once per wall in a row, not every frame).
class RaycastTest : public engine::Component {
  public:
    engine::Transform* obj = nullptr;
    float dist = 5.0f;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFrame() override;

  private:
    const engine::Collider* lastWall_ = nullptr;
};
