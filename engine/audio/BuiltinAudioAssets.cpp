/*
 * Builds the clip library and one object per mixer group in the constructor of a function-local
 * static, then serves both kinds through one lookup by name.
 */
#include "engine/audio/BuiltinAudioAssets.h"

#include "engine/audio/SoundSynth.h"

namespace engine {

BuiltinAudioAssets& BuiltinAudioAssets::Instance() {
    static BuiltinAudioAssets assets;
    return assets;
}

BuiltinAudioAssets::BuiltinAudioAssets() : clips_(SoundSynth::BuildLibrary()) {
    for (const MixerGroup group : kMixerGroups)
        groups_[static_cast<std::size_t>(group)] = std::make_unique<AudioMixerGroup>(group);
}

AudioMixerGroup& BuiltinAudioAssets::group(MixerGroup group) {
    return *groups_[static_cast<std::size_t>(group)];
}

Asset* BuiltinAudioAssets::Find(std::string_view name) {
    // Groups are tried first, so a clip that shares a group's name cannot be reached here.
    if (const std::optional<MixerGroup> group = MixerGroupByName(name)) return &this->group(*group);
    return clips_.Find(name);
}

}  // namespace engine
