#include "engine/render/RegisterRenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Camera>("Camera");
    registry.Register<Outline>("Outline");
    registry.Register<TrailRenderer>("TrailRenderer");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.RegisterAsset<Material>("Material");
}

}  // namespace engine
