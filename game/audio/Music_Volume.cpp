#include "game/audio/Music_Volume.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationList.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/KeyValueStore.h"
#include "game/audio/SoundSettings.h"

void Music_Volume::Fields(engine::FieldVisitor& v) {
    v.Field("key", key);
    v.Field("mixer", mixer, engine::field::Required());
    v.Field("defaultVolume", defaultVolume, engine::field::Range(0, 1));
}

void Music_Volume::Operations(engine::OperationList& ops) {
    ops.Add("ToggleVolumeOn", [this] { ToggleVolume(true); });
    ops.Add("ToggleVolumeOff", [this] { ToggleVolume(false); });
}

float Music_Volume::LevelOf(float vol) {
    return engine::Mixer::LinearToDecibels(vol);
}

// A volume the player chose (the pause screen stores it under the same key) wins over the scene's default, so a
// new level does not undo it.
void Music_Volume::OnFirstFrame() {
    const engine::KeyValueStore& store = scene().runtime().store();
    SetVolume(store.HasKey(SoundSettings::kMusicVolumeKey) ? SoundSettings::MusicVolume(store) : defaultVolume);
}

void Music_Volume::SetVolume(float vol) {
    SetLevel(LevelOf(vol));
    scene().runtime().store().SetFloat(SoundSettings::kMusicVolumeKey, vol);
}

void Music_Volume::ToggleVolume(bool act) {
    SetLevel(act ? 0.0f : engine::Mixer::kSilentDecibels);
}

// The one mixer holds every group, so `mixer` only has to be set; a scene without sound has nothing to set.
void Music_Volume::SetLevel(float decibels) {
    if (!mixer) return;
    if (engine::AudioSystem* audio = scene().system<engine::AudioSystem>()) audio->mixer().SetParameter(key, decibels);
}
