/*
 * Describes the outline's colour, width and mode to a field visitor; 0 to 2 spans the three modes.
 */
#include "engine/render/Outline.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void Outline::Fields(FieldVisitor& v) {
    v.Field("color", color_, field::Range(0, 1));
    v.Field("width", width_, field::AtLeast(0).Units("world units"));
    v.Field("mode", mode_, field::Range(0, 2));
}

}  // namespace engine
