/*
 * Names the asset after the mixer group it wraps.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <string>

namespace engine {

AudioMixerGroup::AudioMixerGroup(MixerGroup group) : group_(group) {
    SetName(std::string(MixerGroupName(group)));
}

}  // namespace engine
