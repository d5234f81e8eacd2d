#include "game/pickups/Rune_Redbomb.h"

#include "engine/core/FieldVisitor.h"
#include "game/core/EventManager.h"

namespace field = engine::field;

void Rune_Redbomb::Fields(engine::FieldVisitor& v) {
    v.Field("damageBonus", damageBonus, field::AtLeast(0));
    v.Field("pushBonus", pushBonus, field::AtLeast(0));
    v.Field("duration", duration, field::AtLeast(0).Units("s"));
    SoundFields(v);
}

void Rune_Redbomb::RaiseEffect(const EventManager& bus, engine::SceneObject* taker) const {
    bus.RuneRedBomb(taker, damageBonus, pushBonus, duration);
}
