#pragma once

#include "engine/data/OperationCaller.h"

namespace engine {

// Calls "operation" on "target" once, "delay" seconds of scene time after its first frame.
class TimedCall : public OperationCaller {
  public:
    float delay = 0.0f;

    void Fields(FieldVisitor& v) override;

  protected:
    void OnFirstFrame() override;
};

}  // namespace engine
