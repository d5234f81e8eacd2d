#include "engine/render/Material.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void Material::Fields(FieldVisitor& v) {
    v.Field("color", color_);
    v.Field("texture", texture_);
    v.Field("unlit", unlit_);
    v.Field("textureOffset", textureOffset_);
}

void Material::CopyFrom(const Material& other) {
    SetName(other.name());
    color_ = other.color_;
    texture_ = other.texture_;
    unlit_ = other.unlit_;
    textureOffset_ = other.textureOffset_;
}

}  // namespace engine
