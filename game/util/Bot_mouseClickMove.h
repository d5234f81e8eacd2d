#pragma once

#include "engine/core/Component.h"

namespace engine {
class NavAgent;
}

// While the left mouse button is held (or a finger is down), sends `agent` to the point under the pointer.
class Bot_mouseClickMove : public engine::Component {
  public:
    engine::NavAgent* agent = nullptr;
    int layerMask = -1;  // every layer

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFrame() override;
};
