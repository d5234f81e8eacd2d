/*
 * Sends the taker, the speed bonus and the duration out as a RuneSpeed event when EffectRune
 * accepts a touch.
 */
#include "game/pickups/Rune_Speed.h"

#include "engine/core/FieldVisitor.h"
#include "game/core/EventManager.h"

void Rune_Speed::Fields(engine::FieldVisitor& v) {
    v.Field("spdBonus", spdBonus, engine::field::AtLeast(0));
    v.Field("duration", duration, engine::field::AtLeast(0).Units("s"));
    SoundFields(v);
}

void Rune_Speed::RaiseEffect(const EventManager& bus, engine::SceneObject* taker) const {
    bus.RuneSpeed(taker, spdBonus, duration);
}
