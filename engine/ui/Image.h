#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Sprite;

// A picture on the screen canvas filling its object's RectTransform: a sprite (or a plain rectangle without one)
// tinted by `color` (alpha included), of which the part `fillAmount` (0..1) is drawn, growing from the left,
// from the bottom, or clockwise from the top. Drawn only while enabled and shown.
class Image : public Component {
  public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    void Fields(FieldVisitor& v) override;

    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    Sprite* sprite() const { return sprite_; }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }

  private:
    glm::vec4 color_{1.0f};
    float fillAmount_ = 1.0f;
    Sprite* sprite_ = nullptr;
    FillMethod fillMethod_ = FillMethod::Horizontal;
};

}  // namespace engine
