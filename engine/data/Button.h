#pragma once

#include "engine/data/OperationCaller.h"

namespace engine {

// A screen control bound to an operation by name: Press() calls "operation" on "target".
class Button : public OperationCaller {
  public:
    void Press();
};

}  // namespace engine
