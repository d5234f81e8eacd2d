#include "engine/render/Outline.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void Outline::Fields(FieldVisitor& v) {
    v.Field("color", color_);
    v.Field("width", width_);
    v.Field("mode", mode_);
}

}  // namespace engine
