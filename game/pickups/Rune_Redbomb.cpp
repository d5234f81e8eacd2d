/*
 * Sends the taker, both bonuses and the duration out as one RuneRedBomb event; EffectRune decides
 * when, and the event's listeners apply the bonuses.
 */
#include "game/pickups/Rune_Redbomb.h"

#include "engine/core/FieldVisitor.h"
#include "game/core/EventManager.h"

void Rune_Redbomb::Fields(engine::FieldVisitor& v) {
    v.Field("damageBonus", damageBonus, engine::field::AtLeast(0));
    v.Field("pushBonus", pushBonus, engine::field::AtLeast(0));
    v.Field("duration", duration, engine::field::AtLeast(0).Units("s"));
    SoundFields(v);
}

void Rune_Redbomb::RaiseEffect(const EventManager& bus, engine::SceneObject* taker) const {
    bus.RuneRedBomb(taker, damageBonus, pushBonus, duration);
}
