#pragma once

#include "engine/core/Component.h"

class AudioEvent;

namespace engine {
class SceneObject;
}

// A switch for trying out positional sound: each time `play` is set (it clears itself) it either shows
// `soundObject` for a second or, without one, plays `sound` from its own position to the player, heard within
// the player's hearing radius.
class Test3DSounds : public engine::Component {
  public:
    AudioEvent* sound = nullptr;
    engine::SceneObject* soundObject = nullptr;
    bool play = false;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFrame() override;

  private:
    void PlayToPlayer();
    void DisableSound();
};
