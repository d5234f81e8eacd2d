#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Sprite.h"

namespace engine {

void Image::Fields(FieldVisitor& v) {
    v.Field("color", color_);
    v.Field("fillAmount", fillAmount_);
    v.Field("sprite", sprite_);
    v.Field("fillMethod", fillMethod_);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
