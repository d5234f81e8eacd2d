/*
 * Enters the concrete pickup components in the engine's component registry, each under a string
 * equal to its class name. The shared bases PickupSpawner and EffectRune have no entry of their
 * own; their subclasses do.
 */
#include "game/pickups/RegisterPickups.h"

#include "engine/core/ComponentRegistry.h"
#include "game/pickups/BombSpawn.h"
#include "game/pickups/Bomb_item.h"
#include "game/pickups/Bomb_item_spawner.h"
#include "game/pickups/GoldBar.h"
#include "game/pickups/Gold_ui.h"
#include "game/pickups/HatAutoBuyer.h"
#include "game/pickups/RuneManager.h"
#include "game/pickups/RunePlace.h"
#include "game/pickups/Rune_Arcane.h"
#include "game/pickups/Rune_Health.h"
#include "game/pickups/Rune_Redbomb.h"
#include "game/pickups/Rune_Speed.h"

// A new component of this group needs its include above and a line here. The strings are
// independent of the types, so renaming a class leaves its registered name as it was.
void RegisterPickupsComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<RuneManager>("RuneManager");
    registry.Register<RunePlace>("RunePlace");
    registry.Register<Rune_Speed>("Rune_Speed");
    registry.Register<Rune_Redbomb>("Rune_Redbomb");
    registry.Register<Rune_Arcane>("Rune_Arcane");
    registry.Register<Rune_Health>("Rune_Health");
    registry.Register<Bomb_item_spawner>("Bomb_item_spawner");
    registry.Register<BombSpawn>("BombSpawn");
    registry.Register<Bomb_item>("Bomb_item");
    registry.Register<GoldBar>("GoldBar");
    registry.Register<Gold_ui>("Gold_ui");
    registry.Register<HatAutoBuyer>("HatAutoBuyer");
}
