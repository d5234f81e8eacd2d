#include "engine/data/RegisterDataComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/data/Button.h"
#include "engine/data/Lifetime.h"
#include "engine/data/TimedCall.h"

namespace engine {

void RegisterDataComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Button>("Button");
    registry.Register<TimedCall>("TimedCall");
    registry.Register<Lifetime>("Lifetime");
}

}  // namespace engine
