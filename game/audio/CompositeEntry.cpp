/*
 * Exposes an entry's required event and its weight, whose minimum is zero.
 */
#include "game/audio/CompositeEntry.h"

#include "engine/core/FieldVisitor.h"
#include "game/audio/AudioEvent.h"

void CompositeEntry::Fields(engine::FieldVisitor& v) {
    v.Field("Event", Event, engine::field::Required());
    v.Field("Weight", Weight, engine::field::AtLeast(0));
}
