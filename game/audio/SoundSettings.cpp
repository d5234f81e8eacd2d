/*
 * Reads the three settings from the store and pushes them to the mixer and the vibrator. Apply
 * does this for all of them, while each setter writes one and applies it at once. Both paths share
 * the Apply helpers, so volumes are converted to decibels the same way.
 */
#include "game/audio/SoundSettings.h"

#include <algorithm>

#include "engine/audio/Mixer.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Vibrator.h"

namespace {

void ApplyMusic(engine::Mixer& mixer, float volume) {
    // The same string is both the store key and the mixer parameter, so changing it affects both.
    mixer.SetParameter(SoundSettings::kMusicVolumeKey, engine::Mixer::LinearToDecibels(volume));
}

void ApplyEffects(engine::Mixer& mixer, float volume) {
    mixer.SetGroupVolume(engine::MixerGroup::Sfx, engine::Mixer::LinearToDecibels(volume));
}

}  // namespace

void SoundSettings::Apply(const engine::KeyValueStore& store, engine::Mixer& mixer) {
    ApplyMusic(mixer, MusicVolume(store));
    ApplyEffects(mixer, EffectsVolume(store));
    engine::Vibrator::SetEnabled(Vibration(store));
}

float SoundSettings::MusicVolume(const engine::KeyValueStore& store) {
    return store.GetFloat(kMusicVolumeKey, 1.0f);
}

float SoundSettings::EffectsVolume(const engine::KeyValueStore& store) {
    return store.GetFloat(kEffectsVolumeKey, 1.0f);
}

bool SoundSettings::Vibration(const engine::KeyValueStore& store) {
    return store.GetInt(kVibrationKey, 1) != 0;
}

void SoundSettings::SetMusicVolume(engine::KeyValueStore& store, engine::Mixer* mixer, float volume) {
    // Clamped before storing, so the saved and the applied value agree: 1.3 is saved as 1.
    volume = std::clamp(volume, 0.0f, 1.0f);
    store.SetFloat(kMusicVolumeKey, volume);
    // Without a mixer the volume is still saved and takes effect at the next Apply.
    if (mixer) ApplyMusic(*mixer, volume);
}

void SoundSettings::SetEffectsVolume(engine::KeyValueStore& store, engine::Mixer* mixer, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    store.SetFloat(kEffectsVolumeKey, volume);
    if (mixer) ApplyEffects(*mixer, volume);
}

void SoundSettings::SetVibration(engine::KeyValueStore& store, bool on) {
    store.SetInt(kVibrationKey, on ? 1 : 0);
    engine::Vibrator::SetEnabled(on);
}
