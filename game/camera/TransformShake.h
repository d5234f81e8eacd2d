#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

// Makes a flat object pulse: each physics step its x and y scale move at their own speeds between their start
// and end values, turning once a bound is passed (by at most one step). The z scale is 0.
class TransformShake : public engine::Component {
  public:
    float startX = 0.0f;
    float endX = 0.0f;
    float Xspeed = 0.0f;
    float startY = 0.0f;
    float endY = 0.0f;
    float Yspeed = 0.0f;
    bool yWay = false;
    bool xWay = false;
    engine::Transform* t = nullptr;
    float x = 0.0f;
    float y = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

  private:
    // One step of one axis: grows while `growing`, shrinks otherwise, and turns when a bound is passed.
    static void Swing(float& value, bool& growing, float start, float end, float delta);
};
