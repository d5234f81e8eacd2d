#include "game/pickups/Rune_Speed.h"

#include "engine/core/FieldVisitor.h"
#include "game/core/EventManager.h"

namespace field = engine::field;

void Rune_Speed::Fields(engine::FieldVisitor& v) {
    v.Field("spdBonus", spdBonus, field::AtLeast(0));
    v.Field("duration", duration, field::AtLeast(0).Units("s"));
    SoundFields(v);
}

void Rune_Speed::RaiseEffect(const EventManager& bus, engine::SceneObject* taker) const {
    bus.RuneSpeed(taker, spdBonus, duration);
}
