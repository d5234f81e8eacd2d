/*
 * Decides when a touch becomes a question and supplies the bomb-specific events for the exchange
 * in AskingPickup. Both trigger callbacks lead to Touch, which asks about one fighter at a time,
 * and OnPhysicsStep drops a question left open too long.
 */
#include "game/pickups/Bomb_item.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioEvent.h"
#include "game/core/EventManager.h"

Bomb_item::Bomb_item() : AskingPickup(&EventManager::OnBombRuneCheckAnswer) {}

void Bomb_item::Fields(engine::FieldVisitor& v) {
    v.Field("sound", sound);
    v.Field("charges", charges, engine::field::AtLeast(1));
    v.Field("waitFor", waitingFor);
    flash.DeclareFields(v);
    v.Field("debugTimer", debugTimer, engine::field::AtLeast(0).Units("s"));
    v.Field("debugTimerWait", debugTimerWait, engine::field::AtLeast(0).Units("s"));
}

void Bomb_item::OnTriggerEnter(const engine::Collider& other) {
    Touch(other, true);
}

void Bomb_item::OnTriggerStay(const engine::Collider& other) {
    Touch(other, false);
}

void Bomb_item::Touch(const engine::Collider& other, bool fresh) {
    engine::SceneObject* taker = PickupKit::Taker(other, true);
    // While one fighter's answer is pending, touches by others are ignored.
    if (!taker || waitingFor) return;
    if (taker == unanswered) {
        // Staying in contact does not reopen a dropped question; only a new entry clears the mark.
        // A fighter that was refused is not marked, so its next stay asks again.
        if (!fresh) return;
        unanswered = nullptr;
    }
    Ask(taker);
}

// The watchdog: a fighter that never answers (no bomb component that counts charges) must not keep the
// pickup from everyone else.
void Bomb_item::OnPhysicsStep() {
    if (!waitingFor) return;
    debugTimer += scene().time().fixedDeltaTime;
    // With the default wait of 0.2 s and steps of 0.03 s, six steps reach 0.18 and the seventh, at
    // 0.21, drops the question.
    if (debugTimer <= debugTimerWait) return;
    unanswered = waitingFor;
    waitingFor = nullptr;
    debugTimer = 0.0f;
}

void Bomb_item::RaiseQuestion(const EventManager& bus, engine::SceneObject* fighter) const {
    bus.BombRuneCheckRequest(fighter);
}

void Bomb_item::RaiseGift(const EventManager& bus, engine::SceneObject* fighter) const {
    bus.BombItemPickup(fighter, charges);
}

void Bomb_item::PlayTakenSound() const {
    PickupKit::PlayHeardByPlayer(sound, transform().position());
}
