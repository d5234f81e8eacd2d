#pragma once

#include "engine/core/Component.h"

class AudioEvent;

// A gold bar lying in the arena: only the player takes it, which adds to the stored gold (see Gold_ui).
class GoldBar : public engine::Component {
  public:
    AudioEvent* sound = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(const engine::Collider& other) override;

  private:
    bool taken = false;
};
