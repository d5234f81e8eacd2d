#pragma once

#include "game/pickups/EffectRune.h"

// Puts its taker's bomb weapon in red-bomb mode for `duration` seconds.
class Rune_Redbomb : public EffectRune {
  public:
    float damageBonus = 1.0f;
    float pushBonus = 0.35f;
    float duration = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void RaiseEffect(const EventManager& bus, engine::SceneObject* taker) const override;
};
