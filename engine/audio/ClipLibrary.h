#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips by name. Variants of one sound are named "<base>", "<base>_2", "<base>_3", ...
class ClipLibrary {
  public:
    // Throws std::invalid_argument when the clip has no name or the name is taken.
    const AudioClip& Add(std::unique_ptr<AudioClip> clip);

    // Throws std::out_of_range naming the missing clip and the known ones.
    const AudioClip& Get(std::string_view name) const;
    // nullptr when there is no such clip.
    const AudioClip* Find(std::string_view name) const;
    AudioClip* Find(std::string_view name);
    // The clip `base` and its numbered variants, in order; empty when `base` is missing.
    std::vector<const AudioClip*> Variants(std::string_view base) const;

    // Draws every deferred clip that has not been drawn yet.
    void DrawAll() const;

    // Every name, sorted.
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size(); }

  private:
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
