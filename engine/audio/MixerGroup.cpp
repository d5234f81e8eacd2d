/*
 * Maps mixer groups to names and back; the reverse lookup compares against the forward one, so
 * each name is spelled once. Matching is exact, including case.
 */
#include "engine/audio/MixerGroup.h"

namespace engine {

std::string_view MixerGroupName(MixerGroup group) {
    switch (group) {
        case MixerGroup::Master:
            return "Master";
        case MixerGroup::Music:
            return "Music";
        case MixerGroup::Sfx:
            break;
    }
    return "SFX";
}

std::optional<MixerGroup> MixerGroupByName(std::string_view name) {
    for (const MixerGroup group : kMixerGroups)
        if (MixerGroupName(group) == name) return group;
    return std::nullopt;
}

}  // namespace engine
