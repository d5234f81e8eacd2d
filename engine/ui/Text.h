#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A text label on the screen canvas, laid out inside its object's RectTransform (one line per '\n', vertically
// centred) in the shipped font, with a soft dark shadow so it reads on any background. Drawn while enabled and
// shown.
class Text : public Component {
  public:
    // Horizontal placement of the lines inside the label's rectangle.
    enum class Alignment { Left, Center, Right };

    void Fields(FieldVisitor& v) override;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    // Glyph height in reference-resolution pixels.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }

  private:
    std::string text_;
    glm::vec4 color_{1.0f};
    int fontSize_ = 14;
    Alignment alignment_ = Alignment::Center;
};

}  // namespace engine
