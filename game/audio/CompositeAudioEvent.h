#pragma once

#include <functional>
#include <vector>

#include "game/audio/AudioEvent.h"
#include "game/audio/CompositeEntry.h"

namespace engine {
class Random;
}

// A sound event that passes each play on to one of its entries, drawn by weight.
class CompositeAudioEvent : public AudioEvent {
  public:
    // Composites nested deeper than this (a composite that contains itself) play nothing.
    static constexpr int kMaxNesting = 8;

    std::vector<CompositeEntry> Entries;

    void Fields(engine::FieldVisitor& v) override;

    void Play(engine::AudioSource& source) override;
    void Play(engine::AudioSource& source, const glm::vec3& from, const glm::vec3& to, float hearDistance) override;
    void PlayOneShot(engine::AudioSource& source) override;
    // Previews the chosen entry with its plain Play.
    void Test(engine::AudioSource& source) override;

    // The entry a draw picks: r uniform in 0..total weight, then the first entry whose weight covers what is
    // left of r. Null when there are no entries or the pick has no event.
    AudioEvent* Pick(engine::Random& random) const;

  private:
    // Passes `play` to the picked entry's event, unless nesting runs too deep.
    void PassOn(engine::AudioSource& source, const std::function<void(AudioEvent&)>& play);

    static inline int nesting_ = 0;
};
