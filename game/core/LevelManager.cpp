/*
 * Moves the game from scene to scene: it gives the active scene's name to Levels_data, which knows
 * the order, and passes the result to the runtime as a request. It adds the wrap back to chapter 1
 * and the error reports.
 */
#include "game/core/LevelManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/Levels_data.h"

void LevelManager::OnWake() {
    ClaimOrDeactivate(*this);
}

void LevelManager::Fields(engine::FieldVisitor& v) {
    v.Field("data", data, engine::field::Required());
}

bool LevelManager::HasData() const {
    if (data) return true;
    engine::Log::Error("LevelManager: field 'data' (Levels_data) is not set", &object());
    return false;
}

void LevelManager::LoadNextScene() {
    if (!HasData()) return;
    std::string next = data->GetNextSceneToLoad(scene().name());
    if (next == empty) {
        // Calling front() on an empty vector is undefined, so this test must come first.
        if (data->Levels_chapter_1.empty()) {
            engine::Log::Error("LevelManager: Levels_data '" + data->name() +
                                   "': Levels_chapter_1 is empty, so there is no scene to continue with",
                               &object());
            return;
        }
        next = data->Levels_chapter_1.front();
    }
    scene().runtime().RequestScene(std::move(next));
}

int LevelManager::GetLevelNumber() {
    // Missing data also gives 1, so a caller cannot tell it from a first level; only the log shows
    // the difference.
    return HasData() ? data->GetLevelNumber(scene().name()) : 1;
}
