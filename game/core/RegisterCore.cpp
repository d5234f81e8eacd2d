#include "game/core/RegisterCore.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/EventManager.h"

void RegisterCoreComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<EventManager>("EventManager");
}
