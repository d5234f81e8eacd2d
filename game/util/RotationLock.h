#pragma once

#include "engine/core/Component.h"

// Holds some of its object's rotation axes still: after every frame's updates the held axes go back to the
// angles they had on the first frame, while the free axes keep their current local angle.
class RotationLock : public engine::Component {
  public:
    bool lockX = false;
    bool lockY = false;
    bool lockZ = false;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFirstFrame() override;
    void OnAfterFrame() override;

  private:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
