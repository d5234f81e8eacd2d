#pragma once

#include "game/pickups/EffectRune.h"

// Shortens its taker's bomb cooldown by `coldownFasterSpeed` for `duration` seconds.
class Rune_Arcane : public EffectRune {
  public:
    float coldownFasterSpeed = 1.0f;
    float duration = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void RaiseEffect(const EventManager& bus, engine::SceneObject* taker) const override;
};
