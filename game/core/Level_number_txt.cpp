#include "game/core/Level_number_txt.h"

#include <limits>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"

void Level_number_txt::Fields(engine::FieldVisitor& v) {
    v.Field("txt", txt);
    v.Field("showTime", showTime, engine::field::AtLeast(0).Units("s"));
}

void Level_number_txt::OnFirstFrame() {
    Subscribe();
    Show();
}

void Level_number_txt::Subscribe() {
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        engine::Log::Error("Level_number_txt: the scene has no EventManager; the match will not be counted", &object());
        return;
    }
    bus->OnPlayerDeath.Subscribe(this, &Level_number_txt::IncreaseNumber);
    bus->OnGameOver.Subscribe(this, &Level_number_txt::IncreaseNumber);
    bus->OnTeamWin.Subscribe(this, &Level_number_txt::IncreaseNumber);
}

namespace {

// The stored counter, from 1 up: a key that holds no int (missing, or of another type) reads as 1, and a
// value below 1 from a damaged file is read as 1 with a warning.
int StoredNumber(const engine::KeyValueStore& store) {
    return store.GetIntInRange(Level_number_txt::LVL_NUMBER_KEY, 1, 1, std::numeric_limits<int>::max());
}

}  // namespace

void Level_number_txt::Show() {
    if (!txt) {
        object().SetActive(false);
        return;
    }
    engine::KeyValueStore& store = scene().runtime().store();
    const int n = StoredNumber(store);
    if (n == 1) store.SetInt(LVL_NUMBER_KEY, 1);
    txt->SetText("Level " + std::to_string(n));
    Invoke("DelayDisable", showTime, [this] { DelayDisable(); });
}

void Level_number_txt::IncreaseNumber() {
    if (onceTime) return;
    onceTime = true;
    engine::KeyValueStore& store = scene().runtime().store();
    // The counter stays at its largest value rather than wrap round.
    store.SetInt(LVL_NUMBER_KEY, store.HasKey(LVL_NUMBER_KEY) ? engine::SaturatingAdd(StoredNumber(store), 1) : 2);
}

void Level_number_txt::DelayDisable() {
    object().SetActive(false);
}
