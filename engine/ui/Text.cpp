/*
 * Passes a label's string, tint, size and alignment to a field visitor.
 */
#include "engine/ui/Text.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void Text::Fields(FieldVisitor& v) {
    v.Field("text", text_);
    v.Field("color", color_, field::Range(0, 1));
    v.Field("fontSize", fontSize_, field::AtLeast(1).Units("reference pixels"));
    // Spans Left, Center and Right.
    v.Field("alignment", alignment_, field::Range(0, 2));
}

}  // namespace engine
