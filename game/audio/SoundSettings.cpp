#include "game/audio/SoundSettings.h"

#include "engine/audio/Mixer.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Vibrator.h"

void SoundSettings::Apply(const engine::KeyValueStore& store, engine::Mixer& mixer) {
    mixer.SetParameter(kMusicVolumeKey, engine::Mixer::LinearToDecibels(store.GetFloat(kMusicVolumeKey, 1.0f)));
    mixer.SetGroupVolume(engine::MixerGroup::Sfx,
                         engine::Mixer::LinearToDecibels(store.GetFloat(kEffectsVolumeKey, 1.0f)));
    engine::Vibrator::SetEnabled(store.GetInt(kVibrationKey, 1) != 0);
}
