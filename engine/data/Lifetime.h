#pragma once

#include "engine/core/Component.h"

namespace engine {

// Hides its object "seconds" after each time it is shown. Fire-and-forget effects (bursts, smoke, scorch
// marks) carry one in their templates, so a long match does not keep paying for effects that are over.
class Lifetime : public Component {
  public:
    float seconds = 2.0f;

    void Fields(FieldVisitor& v) override;

  protected:
    void OnEnabled() override;

  private:
    unsigned shown_ = 0;  // counts showings, so a call left from an earlier one hides nothing
};

}  // namespace engine
