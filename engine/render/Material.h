#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Asset.h"

namespace engine {

// Surface look of a mesh: colour, an optional procedural texture by name, lit or unlit, and a texture
// offset that scrolls the texture (moving water).
class Material : public Asset {
  public:
    void Fields(FieldVisitor& v) override;

    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    const std::string& texture() const { return texture_; }
    void SetTexture(std::string texture) { texture_ = std::move(texture); }
    bool unlit() const { return unlit_; }
    void SetUnlit(bool unlit) { unlit_ = unlit; }
    const glm::vec2& textureOffset() const { return textureOffset_; }
    void SetTextureOffset(const glm::vec2& offset) { textureOffset_ = offset; }

    // Takes over the name and every value of `other`.
    void CopyFrom(const Material& other);

  private:
    glm::vec4 color_{1.0f};
    std::string texture_;
    bool unlit_ = false;
    glm::vec2 textureOffset_{0.0f};
};

}  // namespace engine
