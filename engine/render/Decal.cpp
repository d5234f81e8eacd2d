/*
 * Hands a decal's picture name, tint and size to a FieldVisitor with their limits.
 */
#include "engine/render/Decal.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void Decal::Fields(FieldVisitor& v) {
    v.Field("sprite", sprite_);
    v.Field("color", color_, field::Range(0, 1));
    v.Field("size", size_, field::AtLeast(0).Units("world units"));
}

}  // namespace engine
