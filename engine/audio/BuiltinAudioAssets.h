#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/ClipLibrary.h"

namespace engine {

// The audio assets the engine makes instead of loading: every synthesised clip under its name and the three
// mixer groups. Built once per process, on first use, and never changed afterwards, so they outlive every
// scene, source and mixer that points at them.
class BuiltinAudioAssets {
  public:
    static BuiltinAudioAssets& Instance();

    BuiltinAudioAssets(const BuiltinAudioAssets&) = delete;
    BuiltinAudioAssets& operator=(const BuiltinAudioAssets&) = delete;

    ClipLibrary& clips() { return clips_; }
    AudioMixerGroup& group(MixerGroup group);
    // A clip or mixer group by name; nullptr when the name is neither.
    Asset* Find(std::string_view name);
    // The same through the instance, in the shape the asset database asks for.
    static Asset* Lookup(std::string_view name) { return Instance().Find(name); }

  private:
    BuiltinAudioAssets();

    ClipLibrary clips_;
    std::array<std::unique_ptr<AudioMixerGroup>, kMixerGroups.size()> groups_;
};

}  // namespace engine
