#pragma once

#include "engine/core/Component.h"

// Swings its object about the local Z axis like a hanging sign: `angle` degrees to each side of the angle it
// had when enabled, at `speed` × 10 degrees per second. The local X and Y angles are held at 0.
class TransformKacheli : public engine::Component {
  public:
    float speed = 1.0f;
    float angle = 10.0f;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnEnabled() override;
    void OnFrame() override;

  private:
    float z = 0.0f;
    float z0 = 0.0f;
    bool way = true;
};
