/*
 * Passes a sprite's shape name and tint to a field visitor.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void Sprite::Fields(FieldVisitor& v) {
    v.Field("kind", kind_);
    v.Field("color", color_, field::Range(0, 1));
}

}  // namespace engine
