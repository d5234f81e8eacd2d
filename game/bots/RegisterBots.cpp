#include "game/bots/RegisterBots.h"

#include "engine/core/ComponentRegistry.h"
#include "game/bots/Bot.h"
#include "game/bots/BotData.h"
#include "game/bots/BotHats.h"
#include "game/bots/Bot_anims.h"
#include "game/bots/Bot_bomb.h"
#include "game/bots/Bot_death.h"
#include "game/bots/Bot_manager.h"
#include "game/bots/Bot_move_order.h"
#include "game/bots/Bot_name.h"
#include "game/bots/Bot_name_containter.h"
#include "game/bots/ChildModeCondition.h"
#include "game/bots/Death_explode.h"
#include "game/bots/Levels_boss.h"
#include "game/bots/botMeshFlash.h"
#include "game/bots/stickmanDeath_parts.h"

void RegisterBotsComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<Bot>("Bot");
    registry.Register<BotHats>("BotHats");
    registry.Register<Bot_anims>("Bot_anims");
    registry.Register<Bot_bomb>("Bot_bomb");
    registry.Register<Bot_death>("Bot_death");
    registry.Register<Bot_manager>("Bot_manager");
    registry.Register<Bot_move_order>("Bot_move_order");
    registry.Register<Bot_name>("Bot_name");
    registry.Register<Bot_name_containter>("Bot_name_containter");
    registry.RegisterAsset<BotData>("BotData");
    registry.Register<Levels_boss>("Levels_boss");
    registry.Register<ChildModeCondition>("ChildModeCondition");
    registry.Register<Death_explode>("Death_explode");
    registry.Register<botMeshFlash>("botMeshFlash");
    registry.Register<stickmanDeath_parts>("stickmanDeath_parts");
}
