#pragma once

#include "game/pickups/AskingPickup.h"

class AudioEvent;

// A bomb-charge pickup: a fighter (the player, a bot or the boss) whose charges are below the maximum takes
// `charges` of them by running over it; a full fighter makes it flash, and is asked again every physics step
// while it stays. A question nobody answers is dropped after `debugTimerWait` seconds of waiting, and that
// fighter is asked again only when it touches the pickup anew, so that it cannot keep it from the others.
class Bomb_item : public AskingPickup {
  public:
    AudioEvent* sound = nullptr;
    int charges = 1;
    float debugTimerWait = 0.2f;

    Bomb_item();
    void Fields(engine::FieldVisitor& v) override;

    void OnTriggerEnter(const engine::Collider& other) override;
    void OnTriggerStay(const engine::Collider& other) override;

  protected:
    void OnPhysicsStep() override;

    void RaiseQuestion(const EventManager& bus, engine::SceneObject* fighter) const override;
    void RaiseGift(const EventManager& bus, engine::SceneObject* fighter) const override;
    void PlayTakenSound() const override;

  private:
    void Touch(const engine::Collider& other, bool fresh);

    // Time spent waiting for answers, over every wait, until the watchdog fires.
    float debugTimer = 0.0f;
    // The fighter whose question the watchdog last dropped, while it stays on the pickup.
    engine::SceneObject* unanswered = nullptr;
};
