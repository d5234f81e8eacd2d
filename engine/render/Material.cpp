/*
 * Stores a material's look and its named shader properties. PropertyToID turns a name into an id
 * from a table shared by all materials, and that id keys each material's own maps of floats,
 * matrices and render textures. Fields shows the visitor the plain look but not those maps.
 */
#include "engine/render/Material.h"

#include <vector>

#include "engine/core/FieldVisitor.h"

namespace engine {
namespace {

// Created on first use, so ids can be requested even while other static objects are being
// initialised.
std::vector<std::string>& PropertyNames() {
    static std::vector<std::string> names;
    return names;
}

template <class Map, class Value>
Value Lookup(const Map& map, int id, Value fallback) {
    // Unlike operator[], find adds no entry for a missing id, which lets the getters be const.
    const auto it = map.find(id);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

void Material::Fields(FieldVisitor& v) {
    v.Field("color", color_, field::Range(0, 1));
    v.Field("texture", texture_);
    v.Field("unlit", unlit_);
    v.Field("transparent", transparent_);
    v.Field("textureOffset", textureOffset_);
    v.Field("textureScale", textureScale_);
    v.Field("shader", shader_);
}

int Material::PropertyToID(std::string_view name) {
    std::vector<std::string>& names = PropertyNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    // An id is the name's position, so names are only appended, never removed or sorted: the first
    // gets 0, the next 1.
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

const std::string& Material::PropertyName(int id) {
    static const std::string none;
    const std::vector<std::string>& names = PropertyNames();
    return id >= 0 && static_cast<std::size_t>(id) < names.size() ? names[static_cast<std::size_t>(id)] : none;
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
    return property == kMainTex ? textureOffset_ : glm::vec2(0.0f);
}

void Material::SetTextureOffset(std::string_view property, const glm::vec2& offset) {
    if (property == kMainTex) textureOffset_ = offset;
}

float Material::GetFloat(int id) const {
    return Lookup(floats_, id, 0.0f);
}
glm::mat4 Material::GetMatrix(int id) const {
    return Lookup(matrices_, id, glm::mat4(1.0f));
}
RenderTexture* Material::GetRenderTexture(int id) const {
    return Lookup(textures_, id, static_cast<RenderTexture*>(nullptr));
}

void Material::CopyFrom(const Material& other) {
    SetName(other.name());
    color_ = other.color_;
    texture_ = other.texture_;
    unlit_ = other.unlit_;
    transparent_ = other.transparent_;
    textureOffset_ = other.textureOffset_;
    textureScale_ = other.textureScale_;
    shader_ = other.shader_;
    // The maps are replaced, not merged: properties only this material had are gone afterwards.
    // Render textures are shared by pointer.
    floats_ = other.floats_;
    matrices_ = other.matrices_;
    textures_ = other.textures_;
}

}  // namespace engine
