#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

// While the mouse button is held (or a finger is down), moves `target` to the point under the pointer.
class MoveToMousePos : public engine::Component {
  public:
    engine::Transform* target = nullptr;
    int layerMask = -1;  // every layer

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFrame() override;
};
