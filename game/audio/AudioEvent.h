#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Asset.h"

namespace engine {
class AudioSource;
}

// A sound event: a data asset standing for one kind of sound, played on a sound source the audio manager
// takes from the pool.
class AudioEvent : public engine::Asset {
  public:
    // Plays once on `source`.
    virtual void Play(engine::AudioSource& source) = 0;
    // Plays a sound made at `from` for a listener at `to`, heard within `hearDIstance`.
    virtual void Play(engine::AudioSource& source, const glm::vec3& from, const glm::vec3& to, float hearDIstance) = 0;
    // Plays as a one-shot, which may overlap other sounds on the same source.
    virtual void PlayOneShot(engine::AudioSource& source) = 0;
    // A preview, as an editor plays it.
    virtual void Test(engine::AudioSource& source) = 0;
};
