#pragma once

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

class AudioSources_Pool;

// On a pooled sound source: each time its object is shown, it waits for the end of that frame (the caller
// has set and started the clip by then), then for the clip's length over its pitch (1 s without a clip),
// scaled by the time scale, and hands the source back to the pool.
class AudioSources_return : public engine::Component {
  public:
    engine::AudioSource* src = nullptr;
    AudioSources_Pool* pool = nullptr;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnEnabled() override;
    void OnFirstFrame() override;

  private:
    void TakeLinks();
    engine::Routine ReturnWhenDone();
};
