#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {

// The mixer's groups: Music and SFX both play through Master.
enum class MixerGroup { Master, Music, Sfx };

inline constexpr std::array<MixerGroup, 3> kMixerGroups = {MixerGroup::Master, MixerGroup::Music, MixerGroup::Sfx};

// "Master", "Music", "SFX".
std::string_view MixerGroupName(MixerGroup group);
// The group a scene names, if any.
std::optional<MixerGroup> MixerGroupByName(std::string_view name);

}  // namespace engine
