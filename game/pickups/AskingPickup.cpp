/*
 * Runs the question and answer exchange that decides whether a fighter gets the pickup. Ask raises
 * the question, Answer filters the replies, and Taken completes a yes; subclasses supply the
 * question, gift and sound.
 */
#include "game/pickups/AskingPickup.h"

#include "engine/core/OperationList.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventManager.h"

void AskingPickup::Operations(engine::OperationList& ops) {
    ops.Add("ReturnMat", [this] { ReturnMat(); });
}

void AskingPickup::OnFirstFrame() {
    if (EventManager* bus = EventManager::Instance()) (bus->*answerEvent_).Subscribe(this, &AskingPickup::Answer);
}

void AskingPickup::Ask(engine::SceneObject* fighter) {
    // Recorded before the raise, because the answer arrives inside it and would otherwise be
    // ignored.
    waitingFor = fighter;
    if (const EventManager* bus = EventManager::Instance()) RaiseQuestion(*bus, fighter);
}

void AskingPickup::Answer(engine::SceneObject* waiter, bool canTake) {
    if (!waiter || waiter != waitingFor) return;
    if (canTake) {
        Taken(waiter);
        return;
    }
    flash.Flash(*this);
    // Clearing this after a no lets the next touch ask again.
    waitingFor = nullptr;
}

void AskingPickup::Taken(engine::SceneObject* taker) {
    EventManager* bus = EventManager::Instance();
    (bus->*answerEvent_).Unsubscribe(this, &AskingPickup::Answer);
    RaiseGift(*bus, taker);
    bus->RuneTakenBy(&object(), taker);
    PlayTakenSound();
    object().SetActive(false);
}
