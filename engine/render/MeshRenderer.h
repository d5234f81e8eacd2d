#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws one procedural mesh of its object in a material: "box", "sphere", "capsule", "cylinder", "plane", "quad",
// "cone", "arrow", or "stickman" (the rig, posed by the nearest Animator on the object or above it). The material
// is shared with every renderer that names it until the game asks for this renderer's own copy.
class MeshRenderer : public Component {
  public:
    void Fields(FieldVisitor& v) override;

    const std::string& mesh() const { return mesh_; }
    void SetMesh(std::string mesh) { mesh_ = std::move(mesh); }

    // The material drawn now: the shared one, or this renderer's own copy once made. Null when none is set.
    Material* material() const { return material_; }
    // Draws `material` (shared) from now on; the own copy, if any, is kept for the next OwnMaterial().
    void SetMaterial(Material* material) { material_ = material; }
    // This renderer's own copy of the material it draws, made on first request and drawn from then on.
    // Asked again while a shared material is drawn, the same copy takes that material's values, so a
    // pointer to it stays valid for the renderer's life.
    Material& OwnMaterial();

    // Whether the mesh darkens the floor under the key light.
    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool cast) { castShadows_ = cast; }

  private:
    std::string mesh_ = "box";
    Material* material_ = nullptr;
    bool castShadows_ = true;
    std::unique_ptr<Material> own_;
};

}  // namespace engine
