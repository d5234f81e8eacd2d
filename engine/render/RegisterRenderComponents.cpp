/*
 * Enters the render components, the Animator and the Material asset in the one shared component
 * registry, each under its class name.
 */
#include "engine/render/RegisterRenderComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Camera>("Camera");
    registry.Register<Outline>("Outline");
    registry.Register<TrailRenderer>("TrailRenderer");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<Decal>("Decal");
    registry.Register<DirectionalLight>("DirectionalLight");
    registry.Register<Animator>("Animator");
    // Material goes in as an asset because it is not attached to an object: components such as
    // MeshRenderer and ParticleSystem point to it.
    registry.RegisterAsset<Material>("Material");
}

}  // namespace engine
