#pragma once

#include <vector>

#include "game/audio/AudioEvent.h"
#include "game/audio/MinMaxRangeAttribute.h"
#include "game/audio/RangedFloat.h"

namespace engine {
class AudioClip;
}

// A sound event that plays one of its clips, chosen at random, at a random volume and pitch. A clip it starts
// stays blocked for `sfxFreq` seconds (0: for the rest of the frame), so a burst of identical requests plays
// it once.
class SimpleAudioEvent : public AudioEvent {
  public:
    static constexpr MinMaxRangeAttribute kVolumeRange{0.0f, 1.0f};
    static constexpr MinMaxRangeAttribute kPitchRange{0.0f, 2.0f};

    std::vector<engine::AudioClip*> clips;
    RangedFloat volume{1.0f, 1.0f};
    RangedFloat pitch{1.0f, 1.0f};

    void Fields(engine::FieldVisitor& v) override;

    void Play(engine::AudioSource& source) override;
    void Play(engine::AudioSource& source, const glm::vec3& from, const glm::vec3& to, float hearDistance) override;
    void PlayOneShot(engine::AudioSource& source) override;
    void Test(engine::AudioSource& source) override;

    void SetSfxFreq(float seconds) { sfxFreq = seconds; }

  private:
    // Picks clip `i` and asks the audio manager whether it is blocked (a free clip is blocked from now on).
    bool SoundBlocked(engine::AudioSource& source);
    // Gives clip `clip` a drawn volume times `loudness` and a drawn pitch, then plays it.
    void PlayClip(engine::AudioSource& source, engine::AudioClip& clip, float loudness, bool oneShot);

    float sfxFreq = 0.0f;
    int i = 0;
};
