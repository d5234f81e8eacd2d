#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// Asks for a camera shake at the player, and for a vibration, each time the player takes damage.
class PlayerCamShakeAtDmg : public engine::Component {
  public:
    engine::SceneObject* main = nullptr;
    bool vibrate = true;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handler of OnDamageTarget.
    void TargetDamaged(engine::SceneObject* target, int damage, engine::SceneObject* damager);

  protected:
    void OnFirstFrame() override;
};
