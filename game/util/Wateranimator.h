#pragma once

#include "engine/core/Component.h"

namespace engine {
class Material;
}

// Scrolls the main texture of its object's own material copy (water) by `speedX`, `speedY` per second along
// U and V, a little every physics step. The offset grows without wrapping.
class Wateranimator : public engine::Component {
  public:
    float speedX = 0.1f;
    float speedY = 0.1f;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

  private:
    engine::Material* material = nullptr;
    float curX = 0.0f;
    float curY = 0.0f;
};
