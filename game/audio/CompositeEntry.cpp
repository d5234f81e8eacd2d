#include "game/audio/CompositeEntry.h"

#include "engine/core/FieldVisitor.h"
#include "game/audio/AudioEvent.h"

namespace field = engine::field;

void CompositeEntry::Fields(engine::FieldVisitor& v) {
    v.Field("Event", Event, field::Required());
    v.Field("Weight", Weight, field::AtLeast(0));
}
