#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class AudioMixerGroup;
class AudioSource;
class Template;
class Transform;
}  // namespace engine

class AudioSources_return;

// The scene's pool of sound sources. A request takes the oldest free source, or makes a new one from
// `prefab` when none is free; each source hands itself back once its clip has had time to end. Sources are
// kept for the whole scene, never destroyed.
class AudioSources_Pool : public engine::Component, public engine::SceneSingleton<AudioSources_Pool> {
  public:
    static constexpr const char* kDuplicateMessage =
        "<color=red>ERROR</color> нельзя использовать <color=yellow>gun_bullet_Pool</color> скрипт больше "
        "одного раза на сцене";

    std::deque<engine::AudioSource*> my_Queue;
    std::map<engine::AudioSource*, engine::Transform*> my_transforms;
    std::map<engine::AudioSource*, AudioSources_return*> my_scripts;

    void Fields(engine::FieldVisitor& v) override;

    // A source in use (its object active), or null when none can be had.
    engine::AudioSource* GetSource();
    // Frees `src`: queued last and its object hidden.
    void ReturnToPool(engine::AudioSource* src);
    // Takes in the sources already placed under the pool's object, as free ones.
    void InitPreloaded();

    // Every source the pool has made or taken in.
    std::size_t sourceCount() const { return my_scripts.size(); }

  protected:
    void OnWake() override;

  private:
    engine::AudioSource* CreateSource();
    engine::AudioSource* Broken(const std::string& problem);
    void Register(engine::AudioSource& src);

    engine::AudioMixerGroup* sfxMixerGroup = nullptr;
    const engine::Template* prefab = nullptr;
    bool prefabBroken = false;
};
