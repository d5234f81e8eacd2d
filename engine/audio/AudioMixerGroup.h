#pragma once

#include "engine/audio/MixerGroup.h"
#include "engine/core/Asset.h"

namespace engine {

// A mixer group as an asset, so that scene and asset files can name a source's output ("Master", "Music",
// "SFX") in a field. The engine makes the three of them; there are no files for them.
class AudioMixerGroup : public Asset {
  public:
    explicit AudioMixerGroup(MixerGroup group);

    MixerGroup group() const { return group_; }

  private:
    MixerGroup group_;
};

}  // namespace engine
