/*
 * Fills the engine's component registry with the bot, boss, child-mode and bowling-ball classes,
 * pairing each class with a text name. The whole job is one function of independent calls, and
 * none of them uses the result of another. A class added to this group needs both its header among
 * the includes and its own line in the function.
 */
#include "game/bots/RegisterBots.h"

#include "engine/core/ComponentRegistry.h"
#include "game/bots/Boss_amI.h"
#include "game/bots/Boss_bowlBall.h"
#include "game/bots/Boss_dead_wallDestructor.h"
#include "game/bots/Boss_death.h"
#include "game/bots/Bot.h"
#include "game/bots/BotData.h"
#include "game/bots/BotHats.h"
#include "game/bots/BotPointer.h"
#include "game/bots/BotPointersUI.h"
#include "game/bots/Bot_alive_patron.h"
#include "game/bots/Bot_anims.h"
#include "game/bots/Bot_bomb.h"
#include "game/bots/Bot_childMode.h"
#include "game/bots/Bot_death.h"
#include "game/bots/Bot_manager.h"
#include "game/bots/Bot_move_order.h"
#include "game/bots/Bot_name.h"
#include "game/bots/Bot_name_containter.h"
#include "game/bots/Bots_alive_UI.h"
#include "game/bots/Bowl_ball.h"
#include "game/bots/Bowl_ball_collider.h"
#include "game/bots/ChildMagPatron.h"
#include "game/bots/ChildModeCondition.h"
#include "game/bots/ChildsCollectedUI.h"
#include "game/bots/Death_by_bowlBall.h"
#include "game/bots/Death_explode.h"
#include "game/bots/Levels_boss.h"
#include "game/bots/QuestPointer_followBot.h"
#include "game/bots/botMeshFlash.h"
#include "game/bots/stickmanDeath_parts.h"

// Each string repeats the class name letter for letter, odd spellings and lower-case initials
// included, as in "Bot_name_containter" or "botMeshFlash". Renaming a class does not change its
// string, because the compiler does not connect the two.
void RegisterBotsComponents() {
    // The reference matters: plain auto would ask for a copy of the registry, and the entries
    // would then go into that copy instead of the shared instance.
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
    // BotData is the one type here that goes through RegisterAsset; the others are registered as
    // components.
    registry.RegisterAsset<BotData>("BotData");
    registry.Register<Levels_boss>("Levels_boss");
    registry.Register<ChildModeCondition>("ChildModeCondition");
    registry.Register<Death_explode>("Death_explode");
    registry.Register<botMeshFlash>("botMeshFlash");
    registry.Register<stickmanDeath_parts>("stickmanDeath_parts");
    registry.Register<BotPointer>("BotPointer");
    registry.Register<BotPointersUI>("BotPointersUI");
    registry.Register<Bot_alive_patron>("Bot_alive_patron");
    registry.Register<Bot_childMode>("Bot_childMode");
    registry.Register<Bots_alive_UI>("Bots_alive_UI");
    registry.Register<Boss_amI>("Boss_amI");
    registry.Register<Boss_bowlBall>("Boss_bowlBall");
    registry.Register<Boss_dead_wallDestructor>("Boss_dead_wallDestructor");
    registry.Register<Boss_death>("Boss_death");
    registry.Register<Bowl_ball>("Bowl_ball");
    registry.Register<Bowl_ball_collider>("Bowl_ball_collider");
    registry.Register<ChildMagPatron>("ChildMagPatron");
    registry.Register<ChildsCollectedUI>("ChildsCollectedUI");
    registry.Register<Death_by_bowlBall>("Death_by_bowlBall");
    registry.Register<QuestPointer_followBot>("QuestPointer_followBot");
}
