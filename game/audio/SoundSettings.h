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
};
