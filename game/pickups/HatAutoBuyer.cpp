/*
 * Spends stored gold on hats without asking the player. The first frame restores the worn hat from
 * the store and subscribes to the end of the match. Each physics step then rereads the gold and,
 * when it covers the price, writes back the remainder, advances the hat index and shows that hat
 * alone.
 */
#include "game/pickups/HatAutoBuyer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/KeyValueStore.h"
#include "game/core/EventManager.h"
#include "game/pickups/GoldKeys.h"
#include "game/score/TopScorerCrown.h"

void HatAutoBuyer::Fields(engine::FieldVisitor& v) {
    v.Field("hats", hats, engine::field::Required());
    v.Field("goldKey", goldKey);
    v.Field("playerCurrentHat_ID", playerCurrentHat_ID);
    v.Field("hatCost", hatCost, engine::field::AtLeast(1));
    v.Field("curID", curID, engine::field::AtLeast(-1));
    v.Field("crown", crown);
    v.Field("curHat", curHat);
    v.Field("main", main);
    v.Field("mygold", mygold, engine::field::AtLeast(0));
}

void HatAutoBuyer::OnFirstFrame() {
    engine::KeyValueStore& store = scene().runtime().store();
    const SavedInt hat = GoldKeys::Hat(playerCurrentHat_ID, HatCount());
    if (store.HasKey(playerCurrentHat_ID)) {
        curID = hat.Mend(store, -1);
    } else {
        curID = -1;
        hat.Write(store, -1);
    }
    GoldKeys::Gold(goldKey).Mend(store, 0);
    // At -1 the hats keep the state the scene gave them, since RefreshHats would switch them all
    // off.
    if (curID != -1) RefreshHats();
    if (EventManager* bus = EventManager::Instance()) bus->OnGameOver.Subscribe(this, &HatAutoBuyer::GameOverEvent);
}

void HatAutoBuyer::OnPhysicsStep() {
    mygold = GoldKeys::Gold(goldKey).Read(scene().runtime().store(), 0);
    // The hatCost test keeps a price of zero from buying a hat on every step.
    if (hatCost > 0 && mygold >= hatCost) Buy();
}

void HatAutoBuyer::Buy() {
    engine::KeyValueStore& store = scene().runtime().store();
    mygold -= hatCost;
    GoldKeys::Gold(goldKey).Write(store, mygold);
    // With three hats the index runs -1, 0, 1, 2 and then 0 again.
    curID = curID + 1 >= HatCount() ? 0 : curID + 1;
    GoldKeys::Hat(playerCurrentHat_ID, HatCount()).Write(store, curID);
    RefreshHats();
}

void HatAutoBuyer::RefreshHats() {
    // Stays null when no hat is worn or curID names an empty slot.
    curHat = nullptr;
    for (int i = 0; i < HatCount(); ++i) {
        if (!hats[i]) continue;
        hats[i]->SetActive(i == curID);
        if (i == curID) curHat = hats[i];
    }
}

void HatAutoBuyer::GameOverEvent() {
    TopScorerCrown::PutOn(main, crown, curHat);
}
