#pragma once

#include <string>

#include "engine/render/DrawList.h"

namespace engine {

class MeshRenderer;
class Scene;
class UiAtlas;

// Gathers what a scene shows into a DrawList: mesh renderers (stickmen expanded into their posed limbs), their
// outlines, particles, trails, decals, the camera and the light. Pure CPU work, the same with or without a GPU.
class FrameBuilder {
  public:
    // Distance kept around the camera's focus for the shadow map (half the side of its square).
    static constexpr float kShadowHalfSize = 18.0f;

    explicit FrameBuilder(const UiAtlas& atlas) : atlas_(&atlas) {}

    void Build(Scene& scene, DrawList& out);

  private:
    DrawList::Batch& BatchFor(DrawList& list, const std::string& mesh, const Material* material, bool castShadows);
    DrawList::Batch& OutlineFor(DrawList& list, const std::string& mesh, Outline::Mode mode);
    void AddRenderer(DrawList& list, const MeshRenderer& renderer);
    // `outline` is null when the stickman has none to draw.
    void AddStickman(DrawList& list, const MeshRenderer& renderer, const Outline* outline);
    void AddCamera(Scene& scene, DrawList& list);
    void AddLight(Scene& scene, DrawList& list);
    void AddParticles(Scene& scene, DrawList& list);
    void AddTrails(Scene& scene, DrawList& list);
    void AddDecals(Scene& scene, DrawList& list);

    const UiAtlas* atlas_;
};

}  // namespace engine
