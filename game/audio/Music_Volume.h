#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class AudioMixerGroup;
}

// Sets the music level of the mixer once when the scene starts, and stores the volume: the stored one when the
// player has chosen one, else `defaultVolume`.
class Music_Volume : public engine::Component {
  public:
    engine::AudioMixerGroup* mixer = nullptr;
    float defaultVolume = 1.0f;

    void Fields(engine::FieldVisitor& v) override;
    // "ToggleVolumeOn" and "ToggleVolumeOff", for a mute control.
    void Operations(engine::OperationList& ops) override;

    // The level a linear volume sets: 20·log10(vol) dB, -80 dB for 0.
    static float LevelOf(float vol);

  protected:
    void OnFirstFrame() override;

  private:
    // Stores the volume under SoundSettings::kMusicVolumeKey, whatever `key` names.
    void SetVolume(float vol);
    void ToggleVolume(bool act);
    void SetLevel(float decibels);

    std::string key = "VolumeMusic";
};
