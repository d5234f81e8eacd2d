/*
 * Offers LoadNext as a named operation and leaves the choice of scene to the LevelManager, logging
 * an error when there is none.
 */
#include "game/core/LoadNextLevel.h"

#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "game/core/LevelManager.h"

void LoadNextLevel::Operations(engine::OperationList& ops) {
    ops.Add("LoadNext", [this] { LoadNext(); });
}

void LoadNextLevel::LoadNext() {
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->LoadNextScene();
        return;
    }
    engine::Log::Error("LoadNextLevel: the scene has no LevelManager", &object());
}
