#pragma once

#include "engine/core/Component.h"

class AudioEvent;

// The water around the arena: a fighter that falls in is killed at once; a bomb or bowling ball that falls
// in is put out without a blast.
class LoseCollider : public engine::Component {
  public:
    AudioEvent* fallInWaterHuman = nullptr;
    AudioEvent* fallInWaterBomb = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void OnTriggerEnter(const engine::Collider& other) override;

  private:
    void Play(AudioEvent* sound);
};
