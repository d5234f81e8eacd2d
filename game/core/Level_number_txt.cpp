#include "game/core/Level_number_txt.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"

void Level_number_txt::Fields(engine::FieldVisitor& v) {
    v.Field("txt", txt);
    v.Field("showTime", showTime);
}

void Level_number_txt::OnFirstFrame() {
    Subscribe();
    Show();
}

void Level_number_txt::Subscribe() {
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        engine::Log::Error("Level_number_txt: the scene has no EventManager; the match will not be counted",
                           &object());
        return;
    }
    bus->OnPlayerDeath.Subscribe(this, &Level_number_txt::IncreaseNumber);
    bus->OnGameOver.Subscribe(this, &Level_number_txt::IncreaseNumber);
    bus->OnTeamWin.Subscribe(this, &Level_number_txt::IncreaseNumber);
}

// A key that holds no int (missing, or of another type) reads as level 1.
void Level_number_txt::Show() {
    if (!txt) {
        object().SetActive(false);
        return;
    }
    engine::KeyValueStore& store = scene().runtime().store();
    const int n = store.GetInt(LVL_NUMBER_KEY, 1);
    if (n == 1) store.SetInt(LVL_NUMBER_KEY, 1);
    txt->SetText("Level " + std::to_string(n));
    Invoke("DelayDisable", showTime, [this] { DelayDisable(); });
}

void Level_number_txt::IncreaseNumber() {
    if (onceTime) return;
    onceTime = true;
    engine::KeyValueStore& store = scene().runtime().store();
    store.SetInt(LVL_NUMBER_KEY, store.HasKey(LVL_NUMBER_KEY) ? store.GetInt(LVL_NUMBER_KEY, 1) + 1 : 2);
}

void Level_number_txt::DelayDisable() {
    object().SetActive(false);
}
