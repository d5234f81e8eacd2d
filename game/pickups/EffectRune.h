#pragma once

#include "engine/core/Component.h"

class AudioEvent;
class EventManager;

// A rune whose effect the taker's own components apply: on the first touch by the player or a bot it
// announces its effect for the taker, announces that it was taken, plays its sound and is gone. A rune is
// taken once, even when two fighters touch it in the same physics step.
class EffectRune : public engine::Component {
  public:
    AudioEvent* sound = nullptr;

    void OnTriggerEnter(const engine::Collider& other) override;

  protected:
    virtual void RaiseEffect(const EventManager& bus, engine::SceneObject* taker) const = 0;
    void SoundFields(engine::FieldVisitor& v);

    bool onceTime = false;
};
