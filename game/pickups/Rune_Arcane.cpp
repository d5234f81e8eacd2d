#include "game/pickups/Rune_Arcane.h"

#include "engine/core/FieldVisitor.h"
#include "game/core/EventManager.h"

void Rune_Arcane::Fields(engine::FieldVisitor& v) {
    v.Field("coldownFasterSpeed", coldownFasterSpeed);
    v.Field("duration", duration);
    SoundFields(v);
}

void Rune_Arcane::RaiseEffect(const EventManager& bus, engine::SceneObject* taker) const {
    bus.RuneArcane(taker, coldownFasterSpeed, duration);
}
