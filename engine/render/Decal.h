#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A mark on a surface (scorch, splash): a square of `size` facing back along the object's forward axis, so an
// object placed at a hit point with forward = -normal lays the mark flat on the surface, just above it.
class Decal : public Component {
  public:
    void Fields(FieldVisitor& v) override;

    // The procedural picture of the mark ("scorch", "circle", "star", ...).
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    float size() const { return size_; }
    void SetSize(float size) { size_ = size; }

  private:
    std::string sprite_ = "scorch";
    glm::vec4 color_{0.1f, 0.08f, 0.07f, 0.8f};
    float size_ = 2.0f;
};

}  // namespace engine
