/*
 * Chooses a bot's hat once, on the first frame, and then reacts to events with it. The roll picks
 * from the child or the adult list, and the result in `curHat` is what the later steps work on:
 * game over passes it to the crown code along with the crown, and death or explosion schedules its
 * drop.
 */
#include "game/bots/BotHats.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/bots/Bot.h"
#include "game/combat/Hitpoints.h"
#include "game/combat/PushReciever_hats.h"
#include "game/core/EventManager.h"
#include "game/score/TopScorerCrown.h"

namespace {
constexpr float kHatDropDelay = 0.35f;
}

void BotHats::Fields(engine::FieldVisitor& v) {
    v.Field("hatsPrefabs", hatsPrefabs, engine::field::Required());
    v.Field("hatsChildsPrefabs", hatsChildsPrefabs, engine::field::Required());
    v.Field("botScript", botScript);
    v.Field("curHat", curHat);
    v.Field("crown", crown);
    v.Field("hatNumber", hatNumber, engine::field::AtLeast(0));
    v.Field("randomHat", randomHat);
    v.Field("hatChanche", hatChanche, engine::field::Range(0, 100).Units("%"));
    v.Field("hp", hp, engine::field::Required());
    v.Field("main", main);
}

void BotHats::Operations(engine::OperationList& ops) {
    ops.Add("delayHatDrop", [this] { delayHatDrop(); });
}

void BotHats::OnFirstFrame() {
    if (hp) {
        hp->OnDeath.Subscribe(this, &BotHats::Death);
        hp->OnExplode.Subscribe(this, &BotHats::Death);
    }
    // Drawn before anything is tested, so each bot uses up this number whether or not it gets a
    // hat.
    const int draw = scene().random().Percent();
    childMode = botScript && botScript->childMode;
    // At most, not below: a chance of 0 still wears a hat once in a hundred.
    if (draw <= hatChanche) PutOnHat();
    if (EventManager* bus = EventManager::Instance())
        bus->OnGameOver.Subscribe(this, &BotHats::GameOverEvent);
    else
        engine::Log::Error("BotHats: the scene has no EventManager", &object());
}

void BotHats::PutOnHat() {
    std::vector<engine::SceneObject*>& hats = childMode ? hatsChildsPrefabs : hatsPrefabs;
    if (hats.empty()) return;
    const int count = static_cast<int>(hats.size());
    if (randomHat) hatNumber = scene().random().Range(0, count);
    // Guards a number set by hand; on failure `curHat` is left alone and no hat is destroyed.
    if (hatNumber < 0 || hatNumber >= count) {
        engine::Log::Error("BotHats: 'hatNumber' " + std::to_string(hatNumber) + " is outside the " +
                               std::string(childMode ? "hatsChildsPrefabs" : "hatsPrefabs") + " list of " +
                               std::to_string(count),
                           &object());
        return;
    }
    curHat = hats[static_cast<std::size_t>(hatNumber)];
    // The list holds hats already in the scene, so the ones not chosen are removed for good. If
    // the chosen slot is empty, the bot ends up bareheaded.
    for (engine::SceneObject* hat : hats) {
        if (!hat) continue;
        if (hat == curHat)
            hat->SetActive(true);
        else
            scene().Destroy(*hat);
    }
}

void BotHats::GameOverEvent() {
    TopScorerCrown::PutOn(main, crown, curHat);
}

void BotHats::Death() {
    if (curHat) Invoke("delayHatDrop", kHatDropDelay, [this] { delayHatDrop(); });
}

void BotHats::delayHatDrop() {
    // The hat may have been destroyed during the delay, so it is tested again here.
    if (!curHat || curHat->destroyed()) return;
    curHat->SetParent(nullptr);
    auto& body = curHat->AddComponent<engine::RigidBody>();
    curHat->AddComponent<engine::BoxCollider>();
    // The receiver needs the body added just above, hence the order.
    curHat->AddComponent<PushReciever_hats>().rb = &body;
}
