#pragma once

namespace engine {
class KeyValueStore;
class Mixer;
}  // namespace engine

// The player's sound and vibration settings, kept in the key-value store and applied when the game starts:
// the music volume (the key Music_Volume writes), the effects volume, both linear 0..1, and the vibration
// switch (1 on, 0 off). Missing keys mean full volume and vibration on.
class SoundSettings {
  public:
    static constexpr const char* kMusicVolumeKey = "VolumeMusic";
    static constexpr const char* kEffectsVolumeKey = "VolumeEffects";
    static constexpr const char* kVibrationKey = "Vibration";

    SoundSettings() = delete;

    static void Apply(const engine::KeyValueStore& store, engine::Mixer& mixer);

    // The stored values, with their defaults when missing.
    static float MusicVolume(const engine::KeyValueStore& store);
    static float EffectsVolume(const engine::KeyValueStore& store);
    static bool Vibration(const engine::KeyValueStore& store);

    // Each stores its setting and applies it at once (to `mixer` when there is one); volumes are clamped to 0..1.
    static void SetMusicVolume(engine::KeyValueStore& store, engine::Mixer* mixer, float volume);
    static void SetEffectsVolume(engine::KeyValueStore& store, engine::Mixer* mixer, float volume);
    static void SetVibration(engine::KeyValueStore& store, bool on);
};
