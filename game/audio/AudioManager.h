#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

class AudioEvent;
class AudioSources_Pool;

// The scene's entry point for sound: music on two looping sources with fades and a crossfade, clips and
// sound events on pooled sources, and a short block on clips that have just started so that the same clip
// does not start again within a set time.
class AudioManager : public engine::Component, public engine::SceneSingleton<AudioManager> {
  public:
    static constexpr const char* kDuplicateMessage =
        "<color=red>ERROR</color> нельзя использовать <color=yellow>AM</color> скрипт больше одного раза на "
        "сцене";

    std::vector<engine::AudioClip*> frequencyList;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    float HearDistance() const { return hearDistance; }

    void PlayMusic(engine::AudioClip* musicClip, float vol);
    void PlayMusicWithFade(engine::AudioClip* musicClip, float vol, float transitionTime);
    void PlayMusicWithCrossFade(engine::AudioClip* musicClip, float vol, float transitionTime);
    void StopMusic();

    void PlaySFX(engine::AudioClip* clip);
    void PlaySFX(engine::AudioClip* clip, float volume);

    void PlaySimpleEvent(AudioEvent* even);
    void PlaySimpleEvent(AudioEvent* even, const glm::vec3& from, const glm::vec3& to);
    void PlaySimpleEvent(AudioEvent* even, const glm::vec3& from, const glm::vec3& to, float _hearDistance);
    void PlaySimpleEvent(AudioEvent* even, float delay);

    // True when the clip is blocked; otherwise blocks it for the time given (sameSFXfreq without one).
    bool ClipIsBlocked(engine::AudioClip* clip);
    bool ClipIsBlocked(engine::AudioClip* clip, float sfxFreq);

    engine::AudioSource* GetMusicSource() const { return musicSource; }
    engine::AudioSource* GetMusicSource2() const { return musicSource2; }
    engine::AudioSource* GetSfxSource() const { return sfxSource; }
    bool FirstMusicSourceIsActive() const { return firstMusicSourceIsActive; }

  protected:
    void OnWake() override;
    void OnFirstFrame() override;

  private:
    engine::AudioSource& AddMusicSource();
    engine::AudioSource* ActiveMusicSource() const;
    engine::AudioSource* TakeSource() const;
    void PlayClipOnPool(engine::AudioClip* clip, std::optional<float> volume);

    engine::Routine BlockClip(engine::AudioClip* clip, float time);
    engine::Routine FadeToTrack(engine::AudioSource* source, engine::AudioClip* clip, float vol, float transitionTime);
    engine::Routine CrossFade(engine::AudioSource* from, engine::AudioSource* to, engine::AudioClip* clip, float vol,
                              float transitionTime);
    engine::Routine FadeOutAndStop(engine::AudioSource* source);
    engine::Routine PlayEventLater(AudioEvent* even, float delay);
    float FrameTime() const;

    float hearDistance = 50.0f;
    engine::AudioMixerGroup* musicMixerGroup = nullptr;
    engine::AudioMixerGroup* sfxMixerGroup = nullptr;
    engine::AudioSource* musicSource = nullptr;
    engine::AudioSource* musicSource2 = nullptr;
    engine::AudioSource* sfxSource = nullptr;
    bool firstMusicSourceIsActive = false;
    float sameSFXfreq = 0.1f;
    AudioSources_Pool* pool = nullptr;
    bool moveSourceToSoundPosition = false;
};
