#pragma once

#include "engine/core/Component.h"

// Gets the device's vibrator ready on the scene's first frame, so the bomb's first short pop comes at once.
class Vibration_init : public engine::Component {
  protected:
    void OnFirstFrame() override;
};
