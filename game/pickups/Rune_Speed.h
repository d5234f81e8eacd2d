#pragma once

#include "game/pickups/EffectRune.h"

// Speeds up the player who takes it by `spdBonus` (a fraction of the speed) for `duration` seconds; a bot
// uses it up unchanged.
class Rune_Speed : public EffectRune {
  public:
    float spdBonus = 0.2f;
    float duration = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void RaiseEffect(const EventManager& bus, engine::SceneObject* taker) const override;
};
