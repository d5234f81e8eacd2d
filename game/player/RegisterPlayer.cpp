/*
 * Ties each player class to a text name in the engine's registry, the names matching the class
 * names.
 */
#include "game/player/RegisterPlayer.h"

#include "engine/core/ComponentRegistry.h"
#include "game/player/Man_anim.h"
#include "game/player/Man_lookForward.h"
#include "game/player/Man_move.h"
#include "game/player/Player.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerManager.h"
#include "game/player/Player_death.h"

void RegisterPlayerComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<PlayerManager>("PlayerManager");
    registry.Register<Player>("Player");
    registry.Register<Man_move>("Man_move");
    registry.Register<Man_lookForward>("Man_lookForward");
    // PlayerData derives from Asset, not Component, so it goes through the asset call, unlike the
    // six components around it.
    registry.RegisterAsset<PlayerData>("PlayerData");
    registry.Register<Man_anim>("Man_anim");
    registry.Register<Player_death>("Player_death");
}
