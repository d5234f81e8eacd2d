/*
 * Passes an image's tint, fill and sprite to a field visitor, and clamps fill amounts set from
 * code.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Sprite.h"

namespace engine {

void Image::Fields(FieldVisitor& v) {
    v.Field("color", color_, field::Range(0, 1));
    v.Field("fillAmount", fillAmount_, field::Range(0, 1));
    v.Field("sprite", sprite_);
    // Covers the enum's values, Horizontal 0 to Radial360 2.
    v.Field("fillMethod", fillMethod_, field::Range(0, 2));
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
