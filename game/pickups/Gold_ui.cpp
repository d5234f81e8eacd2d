/*
 * Keeps a gold total in the key-value store and mirrors it in a text. The first frame settles the
 * stored value and subscribes to the gold event; each event then reads the store, adds one bar's
 * worth and writes the sum back, while OnFrame picks up changes made elsewhere. The store is the
 * authority: mygold is the last value seen and serves as the fallback for a refused read.
 */
#include "game/pickups/Gold_ui.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelManager.h"
#include "game/pickups/GoldKeys.h"

namespace {

constexpr int kBaseBarValue = 5;

}  // namespace

void Gold_ui::Fields(engine::FieldVisitor& v) {
    v.Field("allIn", allIn);
    v.Field("txt", txt);
    v.Field("mygold", mygold, engine::field::AtLeast(0));
    v.Field("goldKey", goldKey);
    v.Field("lvlNumver", lvlNumver, engine::field::AtLeast(1));
    v.Field("goldIncrease", goldIncrease, engine::field::AtLeast(0));
}

void Gold_ui::OnFirstFrame() {
    engine::KeyValueStore& store = scene().runtime().store();
    const SavedInt gold = GoldKeys::Gold(goldKey);
    if (store.HasKey(goldKey))
        mygold = gold.Mend(store, std::max(mygold, 0));
    else
        gold.Write(store, mygold);
    if (EventManager* bus = EventManager::Instance()) bus->OnGoldTaken.Subscribe(this, &Gold_ui::GoldTaken);
    Show();
    // Without a LevelManager the level declared in the fields stays in use.
    if (LevelManager* levels = LevelManager::Instance()) lvlNumver = levels->GetLevelNumber();
    const GameSettings* settings = GameSettings::Instance();
    // The counter's root is also hidden when the scene has no GameSettings.
    if (allIn) allIn->SetActive(settings && settings->goldUI);
}

int Gold_ui::BarValue() const {
    // Widened to 64 bits so that the product cannot overflow before the clamp. With goldIncrease
    // 5, level 1 gives 5 * 0 + 5 = 5 and level 3 gives 5 * 2 + 5 = 15.
    const std::int64_t value = static_cast<std::int64_t>(goldIncrease) * (lvlNumver - 1) + kBaseBarValue;
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// Adds to what is stored now, not to the total this counter last saw: a hat bought since then stays paid for.
// The sum stops at int's largest and never shows below zero.
void Gold_ui::GoldTaken() {
    engine::KeyValueStore& store = scene().runtime().store();
    const SavedInt gold = GoldKeys::Gold(goldKey);
    mygold = std::max(engine::SaturatingAdd(gold.Read(store, mygold), BarValue()), 0);
    gold.Write(store, mygold);
    Show();
}

// Follows the stored gold, which the hat buyer spends.
void Gold_ui::OnFrame() {
    const int stored = GoldKeys::Gold(goldKey).Read(scene().runtime().store(), mygold);
    if (stored == mygold) return;
    mygold = stored;
    Show();
}

void Gold_ui::Show() {
    if (txt) txt->SetText(std::to_string(mygold));
}
