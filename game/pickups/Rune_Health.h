#pragma once

#include "game/pickups/AskingPickup.h"

class AudioEvent;

// Heals the player or a bot that touches it by `heal` hit points, when its hit points are below the maximum;
// a fighter at full health makes it flash and it stays.
class Rune_Health : public AskingPickup {
  public:
    int heal = 1;
    AudioEvent* sound = nullptr;

    Rune_Health();
    void Fields(engine::FieldVisitor& v) override;

    void OnTriggerEnter(const engine::Collider& other) override;

  protected:
    void RaiseQuestion(const EventManager& bus, engine::SceneObject* fighter) const override;
    void RaiseGift(const EventManager& bus, engine::SceneObject* fighter) const override;
    void PlayTakenSound() const override;
};
