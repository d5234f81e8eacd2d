#pragma once

#include "engine/core/Component.h"

// Detaches its object from its parent on its first frame, keeping the world pose.
class TransformUnparent : public engine::Component {
  protected:
    void OnFirstFrame() override;
};
