#pragma once

#include "engine/core/Component.h"

// Hides its object `lifeTime` seconds after the object's first frame, optionally shrinking it to nothing from
// `sizeDecreaseDelay` on. The countdown runs once per object: showing it again later does not hide it again.
class DelayDisable : public engine::Component {
  public:
    float lifeTime = 10.0f;
    bool sizeDecrease = false;
    float sizeDecreaseDelay = 9.0f;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFirstFrame() override;

  private:
    void Delayed();
    // Waits `delay`, then shrinks all three axes from the X scale to 0 by the time `lifeTime` is reached.
    engine::Routine Shrink(float delay);
};
