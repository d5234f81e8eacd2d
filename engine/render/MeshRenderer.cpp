/*
 * Lists the renderer's fields for a visitor and switches it from a shared material to its own
 * copy.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void MeshRenderer::Fields(FieldVisitor& v) {
    v.Field("mesh", mesh_);
    v.Field("material", material_);
    v.Field("castShadows", castShadows_);
}

Material& MeshRenderer::OwnMaterial() {
    // Already drawing the copy: returning early keeps changes made to it.
    if (own_ && material_ == own_.get()) return *own_;
    if (!own_) own_ = std::make_unique<Material>();
    if (material_)
        own_->CopyFrom(*material_);
    else
        own_->CopyFrom(Material());
    material_ = own_.get();
    return *own_;
}

}  // namespace engine
