/*
 * Plays a randomly chosen clip with a drawn volume and pitch. The play methods first call
 * SoundBlocked, which stores the chosen index in `i`, and only then read clips[i] for PlayClip, so
 * that order must stay. Test makes its own choice and does not ask the audio manager, so previews
 * are not held back by sfxFreq.
 */
#include "game/audio/SimpleAudioEvent.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioManager.h"

void SimpleAudioEvent::Fields(engine::FieldVisitor& v) {
    v.Field("clips", clips, engine::field::Required());
    v.Field("volume", volume);
    v.Field("pitch", pitch);
    v.Field("sfxFreq", sfxFreq, engine::field::AtLeast(0).Units("s"));
}

bool SimpleAudioEvent::SoundBlocked(engine::AudioSource& source) {
    if (clips.empty()) return true;
    // The upper bound is excluded, so `i` is a valid index; the check above keeps the range from
    // being empty.
    i = source.scene().random().Range(0, static_cast<int>(clips.size()));
    if (!clips[i]) return true;
    AudioManager* manager = AudioManager::Instance();
    // Without an audio manager nothing is blocked.
    return manager && manager->ClipIsBlocked(clips[i], sfxFreq);
}

void SimpleAudioEvent::PlayClip(engine::AudioSource& source, engine::AudioClip& clip, float loudness, bool oneShot) {
    engine::Random& random = source.scene().random();
    const float drawnVolume = volume.Draw(random) * loudness;
    source.SetVolume(drawnVolume);
    source.SetPitch(pitch.Draw(random));
    if (oneShot) {
        source.PlayOneShot(clip);
        return;
    }
    source.SetClip(&clip);
    source.Play();
}

void SimpleAudioEvent::Play(engine::AudioSource& source) {
    if (!SoundBlocked(source)) PlayClip(source, *clips[i], 1.0f, false);
}

void SimpleAudioEvent::Play(engine::AudioSource& source, const glm::vec3& from, const glm::vec3& to,
                            float hearDistance) {
    // A radius of 0 or less hears nothing (and would divide by zero).
    if (SoundBlocked(source) || hearDistance <= 0.0f) return;
    const glm::vec3 offset = from - to;
    // Comparing squares rejects distant sounds before the square root is needed.
    if (glm::dot(offset, offset) > hearDistance * hearDistance) return;
    const float distance = glm::length(offset);
    // Loudness falls off linearly: with hearDistance 20, a sound 5 away plays at (20 - 5) / 20 =
    // 0.75 of its drawn volume, and one at 20 plays at 0.
    PlayClip(source, *clips[i], (hearDistance - distance) / hearDistance, false);
}

void SimpleAudioEvent::PlayOneShot(engine::AudioSource& source) {
    if (!SoundBlocked(source)) PlayClip(source, *clips[i], 1.0f, true);
}

void SimpleAudioEvent::Test(engine::AudioSource& source) {
    if (clips.empty()) return;
    engine::AudioClip* clip = clips[source.scene().random().Range(0, static_cast<int>(clips.size()))];
    if (clip) PlayClip(source, *clip, 1.0f, true);
}
