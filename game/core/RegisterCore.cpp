#include "game/core/RegisterCore.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Level_number_txt.h"
#include "game/core/Levels_data.h"
#include "game/core/LoadNextLevel.h"

void RegisterCoreComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<EventManager>("EventManager");
    registry.Register<LevelManager>("LevelManager");
    registry.Register<Level_number_txt>("Level_number_txt");
    registry.Register<LoadNextLevel>("LoadNextLevel");
    registry.RegisterAsset<Levels_data>("Levels_data");
}
