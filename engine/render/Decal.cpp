#include "engine/render/Decal.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void Decal::Fields(FieldVisitor& v) {
    v.Field("sprite", sprite_);
    v.Field("color", color_);
    v.Field("size", size_);
}

}  // namespace engine
