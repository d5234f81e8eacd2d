/*
 * Makes the two navigation components known to the shared component registry, each under the
 * string given here as its name.
 */
#include "engine/nav/RegisterNavComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"

namespace engine {

void RegisterNavComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<NavSurface>("NavSurface");
    registry.Register<NavAgent>("NavAgent");
}

}  // namespace engine
