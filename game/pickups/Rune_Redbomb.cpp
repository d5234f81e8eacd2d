#include "game/pickups/Rune_Redbomb.h"

#include "engine/core/FieldVisitor.h"
#include "game/core/EventManager.h"

void Rune_Redbomb::Fields(engine::FieldVisitor& v) {
    v.Field("damageBonus", damageBonus);
    v.Field("pushBonus", pushBonus);
    v.Field("duration", duration);
    SoundFields(v);
}

void Rune_Redbomb::RaiseEffect(const EventManager& bus, engine::SceneObject* taker) const {
    bus.RuneRedBomb(taker, damageBonus, pushBonus, duration);
}
