/*
 * Forwards each play request to one entry's event, drawn by weight. The play methods and Test
 * differ only in the lambda they give PassOn, which checks the depth, picks the entry and runs the
 * lambda on its event. The depth counter is static, so it counts along a chain of different
 * composites.
 */
#include "game/audio/CompositeAudioEvent.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

void CompositeAudioEvent::Fields(engine::FieldVisitor& v) {
    v.Field("Entries", Entries);
}

AudioEvent* CompositeAudioEvent::Pick(engine::Random& random) const {
    float total = 0.0f;
    for (const CompositeEntry& entry : Entries) total += entry.Weight;
    float r = random.Range(0.0f, total);
    // With weights 1 and 3, r = 2.5 fails the first entry, drops to 1.5 and is covered by the
    // second, which is therefore picked three times in four.
    for (const CompositeEntry& entry : Entries) {
        if (r <= entry.Weight) return entry.Event;
        r -= entry.Weight;
    }
    // Reached with no entries, or if float rounding leaves r just above the last weight.
    return nullptr;
}

void CompositeAudioEvent::PassOn(engine::AudioSource& source, const std::function<void(AudioEvent&)>& play) {
    if (nesting_ >= kMaxNesting) {
        engine::Log::Error("CompositeAudioEvent \"" + name() + "\": entries nest more than " +
                           std::to_string(kMaxNesting) + " deep (does it contain itself?)");
        return;
    }
    AudioEvent* event = Pick(source.scene().random());
    if (!event) return;
    ++nesting_;
    play(*event);
    --nesting_;
}

void CompositeAudioEvent::Play(engine::AudioSource& source) {
    PassOn(source, [&](AudioEvent& event) { event.Play(source); });
}

void CompositeAudioEvent::Play(engine::AudioSource& source, const glm::vec3& from, const glm::vec3& to,
                               float hearDistance) {
    PassOn(source, [&](AudioEvent& event) { event.Play(source, from, to, hearDistance); });
}

void CompositeAudioEvent::PlayOneShot(engine::AudioSource& source) {
    PassOn(source, [&](AudioEvent& event) { event.PlayOneShot(source); });
}

void CompositeAudioEvent::Test(engine::AudioSource& source) {
    PassOn(source, [&](AudioEvent& event) { event.Play(source); });
}
