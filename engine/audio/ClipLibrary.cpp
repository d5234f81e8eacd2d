/*
 * Owns clips in a map sorted by name and hands out references and pointers to them, which stay
 * valid as more clips are added because each clip has its own allocation.
 */
#include "engine/audio/ClipLibrary.h"

#include <stdexcept>
#include <utility>

namespace engine {

const AudioClip& ClipLibrary::Add(std::unique_ptr<AudioClip> clip) {
    if (!clip || clip->name().empty()) throw std::invalid_argument("clip library: a clip needs a name");
    const std::string name = clip->name();
    // try_emplace leaves an existing entry untouched, so a refused duplicate never replaces a clip
    // that others already point at.
    const auto [it, added] = clips_.try_emplace(name, std::move(clip));
    if (!added) throw std::invalid_argument("clip library: a clip named \"" + name + "\" exists already");
    return *it->second;
}

const AudioClip& ClipLibrary::Get(std::string_view name) const {
    if (const AudioClip* clip = Find(name)) return *clip;
    std::string known;
    for (const auto& [key, value] : clips_) known += (known.empty() ? "" : ", ") + key;
    throw std::out_of_range("clip library: no audio clip named \"" + std::string(name) + "\" (known: " + known + ")");
}

const AudioClip* ClipLibrary::Find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

AudioClip* ClipLibrary::Find(std::string_view name) {
    // as_const picks the const overload; without it this function would call itself forever. The
    // cast is sound because the map holds non-const clips.
    return const_cast<AudioClip*>(std::as_const(*this).Find(name));
}

std::vector<const AudioClip*> ClipLibrary::Variants(std::string_view base) const {
    std::vector<const AudioClip*> variants;
    // With one variant found, the next name tried ends in "_2". The search stops at the first gap:
    // "hit", "hit_2" and "hit_4" give two clips.
    for (const AudioClip* clip = Find(base); clip;
         clip = Find(std::string(base) + "_" + std::to_string(variants.size() + 1)))
        variants.push_back(clip);
    return variants;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

void ClipLibrary::DrawAll() const {
    for (const auto& [name, clip] : clips_) clip->samples();
}

}  // namespace engine
