#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"

namespace engine {

class RenderTexture;

// Surface look of a mesh: colour, an optional procedural texture by name ("checker", "bricks", "water",
// "stripes", "noise"), lit or unlit, opaque or transparent, and a texture offset that scrolls the texture
// (moving water). A named shader ("viewCone") replaces the standard one; it reads the material's named
// properties (floats, matrices, render textures), addressed by ids from PropertyToID.
class Material : public Asset {
  public:
    // The texture offset's property name, as shaders and game code call it.
    static constexpr std::string_view kMainTex = "_MainTex";

    void Fields(FieldVisitor& v) override;

    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    const std::string& texture() const { return texture_; }
    void SetTexture(std::string texture) { texture_ = std::move(texture); }
    bool unlit() const { return unlit_; }
    void SetUnlit(bool unlit) { unlit_ = unlit; }
    // Blended over what is behind it, drawn after every opaque surface; colour alpha is the opacity.
    bool transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    const glm::vec2& textureOffset() const { return textureOffset_; }
    void SetTextureOffset(const glm::vec2& offset) { textureOffset_ = offset; }
    // Texture repeats across the mesh's 0..1 texture coordinates.
    const glm::vec2& textureScale() const { return textureScale_; }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    // One id per property name for the whole run; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    // Texture offset by property name: only kMainTex is known; other names read zero and are not stored.
    glm::vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const glm::vec2& offset);

    void SetFloat(int id, float value) { floats_[id] = value; }
    void SetMatrix(int id, const glm::mat4& value) { matrices_[id] = value; }
    void SetRenderTexture(int id, RenderTexture* texture) { textures_[id] = texture; }
    // Zero, identity and null for a property never set.
    float GetFloat(int id) const;
    glm::mat4 GetMatrix(int id) const;
    RenderTexture* GetRenderTexture(int id) const;

    // Takes over the name and every value of `other`.
    void CopyFrom(const Material& other);

  private:
    glm::vec4 color_{1.0f};
    std::string texture_;
    bool unlit_ = false;
    bool transparent_ = false;
    glm::vec2 textureOffset_{0.0f};
    glm::vec2 textureScale_{1.0f};
    std::string shader_;
    std::map<int, float> floats_;
    std::map<int, glm::mat4> matrices_;
    std::map<int, RenderTexture*> textures_;
};

}  // namespace engine
