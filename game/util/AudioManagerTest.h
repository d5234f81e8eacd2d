#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

// Sound tests in a scene: a few clips at hand, and "PauseGame", which moves the mixer to its paused snapshot
// (music and effects turned down to `pausedMusic` and `pausedSfx` decibels) over a second.
class AudioManagerTest : public engine::Component {
  public:
    std::vector<engine::AudioClip*> clips;
    float pausedMusic = -20.0f;
    float pausedSfx = -20.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    void PauseGame();

  private:
    engine::Routine ToSnapshot(float music, float sfx, float seconds);
};
