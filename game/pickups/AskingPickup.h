#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/pickups/PickupKit.h"

class EventManager;

// A pickup that must know whether a fighter can use it before it is taken: it records the fighter, raises
// its question naming it, and acts only on the answer that names the same fighter, which the fighter's own
// component raises inside the question's raise. A yes hands the pickup over and it is gone; a no makes it
// flash and stay.
class AskingPickup : public engine::Component {
  public:
    RefusalFlash flash;

    // Bus handler of the answer event.
    void Answer(engine::SceneObject* waiter, bool canTake);
    void ReturnMat() { flash.ReturnMat(); }
    void Operations(engine::OperationList& ops) override;

    // The fighter whose answer the pickup waits for; null when none.
    engine::SceneObject* waiting() const { return waitingFor; }

  protected:
    using AnswerEvent = engine::Event<engine::SceneObject*, bool> EventManager::*;
    explicit AskingPickup(AnswerEvent answerEvent) : answerEvent_(answerEvent) {}

    void OnFirstFrame() override;
    // Records `fighter` and asks about it.
    void Ask(engine::SceneObject* fighter);

    virtual void RaiseQuestion(const EventManager& bus, engine::SceneObject* fighter) const = 0;
    // Hands the pickup's gift to `fighter`.
    virtual void RaiseGift(const EventManager& bus, engine::SceneObject* fighter) const = 0;
    virtual void PlayTakenSound() const = 0;

    engine::SceneObject* waitingFor = nullptr;

  private:
    void Taken(engine::SceneObject* taker);

    AnswerEvent answerEvent_;
};
