/*
 * Lends out sound sources from a queue of free ones, oldest first, and builds a new source from
 * the template when the queue is empty. GetSource takes a source off the front and activates its
 * object; ReturnToPool puts it at the back and deactivates it. Both new and preloaded sources pass
 * through Register, which sets their mixer output and fills the two maps keyed by source.
 */
#include "game/audio/AudioSources_Pool.h"

#include <string>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "game/audio/AudioSources_return.h"

void AudioSources_Pool::Fields(engine::FieldVisitor& v) {
    v.Field("sfxMixerGroup", sfxMixerGroup);
    v.Field("prefab", prefab, engine::field::Required());
}

void AudioSources_Pool::OnWake() {
    if (ClaimInstance(*this)) return;
    engine::Log::Info(kDuplicateMessage, &object());
    scene().Destroy(object());
}

engine::AudioSource* AudioSources_Pool::GetSource() {
    if (my_Queue.empty()) return CreateSource();
    engine::AudioSource* src = my_Queue.front();
    my_Queue.pop_front();
    // A queued source whose object was destroyed is dropped, and this request gets null instead of
    // trying the next in the queue.
    if (!src || src->object().destroyed()) return nullptr;
    src->object().SetActive(true);
    return src;
}

engine::AudioSource* AudioSources_Pool::CreateSource() {
    // After one set-up error, or while the pool's own object is inactive, an empty queue yields
    // null.
    if (prefabBroken || object().destroyed() || !object().activeInHierarchy()) return nullptr;
    if (!prefab) return nullptr;
    engine::SceneObject& copy = prefab->Instantiate(scene());
    auto* src = copy.GetComponentInChildren<engine::AudioSource>(true);
    if (!src) return Broken("template \"" + prefab->name() + "\" has no AudioSource");
    Register(*src);
    return src;
}

// A set-up error: reported once, and the pool makes no more sources.
engine::AudioSource* AudioSources_Pool::Broken(const std::string& problem) {
    engine::Log::Error("AudioSources_Pool: " + problem, &object());
    prefabBroken = true;
    return nullptr;
}

void AudioSources_Pool::Register(engine::AudioSource& src) {
    src.SetOutput(sfxMixerGroup);
    // Keyed by source, so registering one twice overwrites its entries and sourceCount() stays
    // correct.
    my_transforms[&src] = &src.transform();
    my_scripts[&src] = src.object().GetComponent<AudioSources_return>();
}

void AudioSources_Pool::ReturnToPool(engine::AudioSource* src) {
    if (!src) return;
    my_Queue.push_back(src);
    src->object().SetActive(false);
}

void AudioSources_Pool::InitPreloaded() {
    for (engine::SceneObject* child : object().children())
        for (engine::AudioSource* src : child->GetComponentsInChildren<engine::AudioSource>(true)) {
            Register(*src);
            ReturnToPool(src);
        }
}
