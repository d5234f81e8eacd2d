#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Asset.h"

namespace engine {

// A 2D picture generated at start-up: which procedural shape to draw and its tint. Kinds: "square", "rounded",
// "circle", "ring", "heart", "star", "bomb", "arrow", "cross", "skull", "crown", "coin", "child", "flag_red",
// "flag_blue", "flag_green", "flag_yellow", "scorch", "soft".
class Sprite : public Asset {
  public:
    void Fields(FieldVisitor& v) override;

    const std::string& kind() const { return kind_; }
    void SetKind(std::string kind) { kind_ = std::move(kind); }
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

  private:
    std::string kind_ = "square";
    glm::vec4 color_{1.0f};
};

}  // namespace engine
