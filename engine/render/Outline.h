#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A coloured outline around the object's meshes, drawn while the component is enabled.
class Outline : public Component {
  public:
    void Fields(FieldVisitor& v) override;

    // The front colour of the outline.
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    // Thickness in screen pixels.
    float width() const { return width_; }
    void SetWidth(float width) { width_ = width; }

  private:
    glm::vec4 color_{0.0f, 0.0f, 0.0f, 1.0f};
    float width_ = 2.0f;
};

}  // namespace engine
