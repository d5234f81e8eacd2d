/*
 * Gives the engine's component registry one entry per combat component class and then adds the
 * level check for breakable scenery.
 */
#include "game/combat/RegisterCombat.h"

#include "engine/core/ComponentRegistry.h"
#include "game/combat/Bomb.h"
#include "game/combat/Bomb4ways_col.h"
#include "game/combat/BombMagPatron.h"
#include "game/combat/BombMagazine.h"
#include "game/combat/Bomb_4ways_colliders.h"
#include "game/combat/Bomb_boss_expl_collider.h"
#include "game/combat/Bomb_explode_collider.h"
#include "game/combat/Bomb_explosion_decal.h"
#include "game/combat/BrickManager.h"
#include "game/combat/Brick_8.h"
#include "game/combat/DebrisSink.h"
#include "game/combat/Door.h"
#include "game/combat/DoorManager.h"
#include "game/combat/Explosive.h"
#include "game/combat/ExplosiveCollider.h"
#include "game/combat/ExplosivesManager.h"
#include "game/combat/Hitpoints.h"
#include "game/combat/Hitpoints_ui.h"
#include "game/combat/PushReciever.h"
#include "game/combat/PushReciever_hats.h"
#include "game/combat/ScenerySetupCheck.h"
#include "game/combat/TrailFadeIn.h"
#include "game/combat/Wall.h"
#include "game/combat/WallDeastroyFX_pool.h"
#include "game/combat/WallManager.h"
#include "game/combat/Weapon_autoTarget.h"
#include "game/combat/weapon_bomb.h"

// Nothing is discovered automatically: a new combat component needs its own line here and its
// header above. Helpers that hold just static functions, such as ThrowReach, WallCheck and
// SceneryLookup, are not components and have no entry.
void RegisterCombatComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The name is passed as a string apart from the type, so renaming a class in C++ leaves its
    // registered name as it was until the string is edited too.
    registry.Register<Bomb>("Bomb");
    registry.Register<TrailFadeIn>("TrailFadeIn");
    registry.Register<Bomb_explosion_decal>("Bomb_explosion_decal");
    registry.Register<Bomb_explode_collider>("Bomb_explode_collider");
    registry.Register<Bomb_boss_expl_collider>("Bomb_boss_expl_collider");
    registry.Register<Bomb_4ways_colliders>("Bomb_4ways_colliders");
    registry.Register<Bomb4ways_col>("Bomb4ways_col");
    registry.Register<Hitpoints>("Hitpoints");
    registry.Register<Hitpoints_ui>("Hitpoints_ui");
    registry.Register<weapon_bomb>("weapon_bomb");
    registry.Register<BombMagazine>("BombMagazine");
    registry.Register<BombMagPatron>("BombMagPatron");
    registry.Register<Weapon_autoTarget>("Weapon_autoTarget");
    registry.Register<PushReciever>("PushReciever");
    registry.Register<PushReciever_hats>("PushReciever_hats");
    // The breakable scenery starts here. Each manager stands next to the piece it looks after, in
    // the same pairs that ScenerySetupCheck tests for in a level.
    registry.Register<WallManager>("WallManager");
    registry.Register<Wall>("Wall");
    registry.Register<WallDeastroyFX_pool>("WallDeastroyFX_pool");
    registry.Register<BrickManager>("BrickManager");
    registry.Register<Brick_8>("Brick_8");
    registry.Register<DoorManager>("DoorManager");
    registry.Register<Door>("Door");
    registry.Register<ExplosivesManager>("ExplosivesManager");
    registry.Register<Explosive>("Explosive");
    registry.Register<ExplosiveCollider>("ExplosiveCollider");
    registry.Register<DebrisSink>("DebrisSink");
    // Not a component: this adds a rule to the scene checks, one that looks up several of the
    // classes registered above.
    ScenerySetupCheck::Register();
}
