#include "engine/ui/Text.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void Text::Fields(FieldVisitor& v) {
    v.Field("text", text_);
    v.Field("color", color_);
    v.Field("fontSize", fontSize_);
    v.Field("alignment", alignment_);
}

}  // namespace engine
