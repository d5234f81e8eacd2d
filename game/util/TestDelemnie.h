#pragma once

#include "engine/core/Component.h"

// Each frame stores the floating remainder of `a` divided by `b` in `result` (a test of the remainder's sign).
class TestDelemnie : public engine::Component {
  public:
    float a = 0.0f;
    float b = 1.0f;
    float result = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFrame() override;
};
