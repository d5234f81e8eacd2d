/*
 * Enters the core classes in the engine's component registry, each under a name string. Components
 * go through Register, while the two data types, Levels_data and ColiseumData, go through
 * RegisterAsset. A new core component needs both its include and its own line here.
 */
#include "game/core/RegisterCore.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/AndroidSettings.h"
#include "game/core/ColiseumData.h"
#include "game/core/Colliseum.h"
#include "game/core/EventManager.h"
#include "game/core/GameOver.h"
#include "game/core/GameRoundTimer.h"
#include "game/core/GameSettings.h"
#include "game/core/Ingame_platform_creator.h"
#include "game/core/LevelManager.h"
#include "game/core/Level_number_txt.h"
#include "game/core/Levels_data.h"
#include "game/core/LoadNextLevel.h"
#include "game/core/LoseCollider.h"
#include "game/core/NavMeshSurfaceRebake.h"
#include "game/core/PauseMenu.h"
#include "game/core/PlayerUI.h"
#include "game/core/Quit.h"
#include "game/core/RandomWalker.h"
#include "game/core/ScreenButtons.h"
#include "game/core/TagManager.h"
#include "game/core/UI_manager.h"

// Each string repeats its class name exactly, underscores and capitals included. The compiler does
// not compare the two, so renaming a class leaves its string as it was.
void RegisterCoreComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<EventManager>("EventManager");
    registry.Register<LevelManager>("LevelManager");
    registry.Register<Level_number_txt>("Level_number_txt");
    registry.Register<LoadNextLevel>("LoadNextLevel");
    registry.Register<ScreenButtons>("ScreenButtons");
    registry.RegisterAsset<Levels_data>("Levels_data");
    registry.Register<GameSettings>("GameSettings");
    // Colliseum, the component, and ColiseumData, the asset below, are spelled differently;
    // correcting one string alone would part it from its class name.
    registry.Register<Colliseum>("Colliseum");
    registry.RegisterAsset<ColiseumData>("ColiseumData");
    registry.Register<Ingame_platform_creator>("Ingame_platform_creator");
    registry.Register<NavMeshSurfaceRebake>("NavMeshSurfaceRebake");
    // Registered although it has no behaviour, because scenes carry it.
    registry.Register<TagManager>("TagManager");
    registry.Register<AndroidSettings>("AndroidSettings");
    registry.Register<Quit>("Quit");
    registry.Register<RandomWalker>("RandomWalker");
    registry.Register<GameOver>("GameOver");
    registry.Register<GameRoundTimer>("GameRoundTimer");
    registry.Register<LoseCollider>("LoseCollider");
    registry.Register<UI_manager>("UI_manager");
    registry.Register<PlayerUI>("PlayerUI");
    registry.Register<PauseMenu>("PauseMenu");
}
