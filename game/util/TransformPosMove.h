#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

// Slides its object back and forth along local X: it waits `xDelay`, slides `offxetX` out at `Xspeed`, then
// slides straight back (`loopX`) or waits again and jumps back. Local Y stays at its start, local Z at 0.
class TransformPosMove : public engine::Component {
  public:
    bool loopX = true;
    float xDelay = 0.0f;
    float xdel = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void SlideOut(float dt);
    void SlideBack(float dt);
    void WaitAndJumpBack(float dt);

    float offxetX = 1.0f;
    float Xspeed = 1.0f;
    bool xWay = false;
    engine::Transform* t = nullptr;
    float x = 0.0f;
    float startX = 0.0f;
    float startY = 0.0f;
};
