/*
 * Sends the taker, the cooldown value and the duration out as a RuneArcane event when EffectRune's
 * touch handling asks for the effect.
 */
#include "game/pickups/Rune_Arcane.h"

#include "engine/core/FieldVisitor.h"
#include "game/core/EventManager.h"

void Rune_Arcane::Fields(engine::FieldVisitor& v) {
    v.Field("coldownFasterSpeed", coldownFasterSpeed, engine::field::AtLeast(0));
    v.Field("duration", duration, engine::field::AtLeast(0).Units("s"));
    SoundFields(v);
}

void Rune_Arcane::RaiseEffect(const EventManager& bus, engine::SceneObject* taker) const {
    bus.RuneArcane(taker, coldownFasterSpeed, duration);
}
