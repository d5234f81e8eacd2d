#include "game/bots/RegisterBots.h"

#include "engine/core/ComponentRegistry.h"
#include "game/bots/Bot.h"
#include "game/bots/Bot_manager.h"
#include "game/bots/ChildModeCondition.h"
#include "game/bots/Levels_boss.h"

void RegisterBotsComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<Bot>("Bot");
    registry.Register<Bot_manager>("Bot_manager");
    registry.Register<Levels_boss>("Levels_boss");
    registry.Register<ChildModeCondition>("ChildModeCondition");
}
