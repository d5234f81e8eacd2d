#include "game/pickups/Rune_Speed.h"

#include "engine/core/FieldVisitor.h"
#include "game/core/EventManager.h"

void Rune_Speed::Fields(engine::FieldVisitor& v) {
    v.Field("spdBonus", spdBonus);
    v.Field("duration", duration);
    SoundFields(v);
}

void Rune_Speed::RaiseEffect(const EventManager& bus, engine::SceneObject* taker) const {
    bus.RuneSpeed(taker, spdBonus, duration);
}
