/*
 * Plays music on two looping sources created at wake-up, and plays clips and sound events on
 * sources taken from a shared pool. Fades, delays and clip blocking run as routines that resume
 * over later frames, so the public calls that start them return before the work is finished. A
 * flag picks the active music source, and a crossfade flips it before its routine starts. Clips
 * pass through the block list before taking a source, while events go straight to the pool.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/audio/AudioEvent.h"
#include "game/audio/AudioSources_Pool.h"

void AudioManager::Fields(engine::FieldVisitor& v) {
    v.Field("hearDistance", hearDistance, engine::field::Above(0).Units("world units"));
    v.Field("musicMixerGroup", musicMixerGroup);
    v.Field("sfxMixerGroup", sfxMixerGroup);
    v.Field("musicSource", musicSource);
    v.Field("musicSource2", musicSource2);
    v.Field("sfxSource", sfxSource);
    v.Field("firstMusicSourceIsActive", firstMusicSourceIsActive);
    v.Field("sameSFXfreq", sameSFXfreq, engine::field::AtLeast(0).Units("s"));
    v.Field("frequencyList", frequencyList);
    v.Field("pool", pool);
    v.Field("moveSourceToSoundPosition", moveSourceToSoundPosition);
}

void AudioManager::Operations(engine::OperationList& ops) {
    ops.Add("StopMusic", [this] { StopMusic(); });
}

void AudioManager::OnWake() {
    if (object().parent()) object().SetParent(nullptr);
    // Both sources are created here whatever the fields held before, and the music functions use
    // them without a null check, so none may be called before this has run.
    musicSource = &AddMusicSource();
    musicSource2 = &AddMusicSource();
    // The pool may not have an instance yet at this point, so OnFirstFrame looks again.
    if (!pool) pool = AudioSources_Pool::Instance();
    // A further manager fails the claim, logs the message, and is switched off and destroyed along
    // with its object.
    if (ClaimInstance(*this)) return;
    engine::Log::Info(kDuplicateMessage, &object());
    object().SetActive(false);
    scene().Destroy(object());
}

void AudioManager::OnFirstFrame() {
    if (!pool) pool = AudioSources_Pool::Instance();
}

engine::AudioSource& AudioManager::AddMusicSource() {
    auto& source = object().AddComponent<engine::AudioSource>();
    source.SetLoop(true);
    // The mixer group is read once, so it must be set before wake-up; changing it later does not
    // reach the existing sources.
    source.SetOutput(musicMixerGroup);
    return source;
}

engine::AudioSource* AudioManager::ActiveMusicSource() const {
    return firstMusicSourceIsActive ? musicSource : musicSource2;
}

// Returns null when there is no pool; callers then drop the sound.
engine::AudioSource* AudioManager::TakeSource() const {
    return pool ? pool->GetSource() : nullptr;
}

float AudioManager::FrameTime() const {
    return scene().time().deltaTime;
}

// ---- music ----

void AudioManager::PlayMusic(engine::AudioClip* musicClip, float vol) {
    musicSource->SetClip(musicClip);
    musicSource->SetVolume(vol);
    musicSource->Play();
}

void AudioManager::PlayMusicWithFade(engine::AudioClip* musicClip, float vol, float transitionTime) {
    StartRoutine(FadeToTrack(ActiveMusicSource(), musicClip, vol, transitionTime));
}

void AudioManager::PlayMusicWithCrossFade(engine::AudioClip* musicClip, float vol, float transitionTime) {
    engine::AudioSource* from = ActiveMusicSource();
    // The order matters: `from` is read before the flip and `to` after it, so they name different
    // sources.
    firstMusicSourceIsActive = !firstMusicSourceIsActive;
    engine::AudioSource* to = ActiveMusicSource();
    to->SetClip(musicClip);
    to->Play();
    StartRoutine(CrossFade(from, to, musicClip, vol, transitionTime));
}

void AudioManager::StopMusic() {
    StartRoutine(FadeOutAndStop(ActiveMusicSource()));
}

// The fade-out lasts as many seconds as the volume it starts from; the fade-in `transitionTime`.
engine::Routine AudioManager::FadeToTrack(engine::AudioSource* source, engine::AudioClip* clip, float vol,
                                          float transitionTime) {
    if (source->isPlaying()) {
        const float v = source->volume();
        for (float a = v; a > 0.0f;) {
            a -= FrameTime();
            source->SetVolume(a * v);
            co_await engine::NextFrame();
        }
        source->Stop();
    }
    source->SetClip(clip);
    source->Play();
    float t = 0.0f;
    do {
        // With a transition of 2 s and frames of 0.5 s, t goes 0.25, 0.5, 0.75, 1. A transition of
        // zero jumps to 1, and the do-while still sets the volume once.
        t = transitionTime > 0.0f ? std::min(t + FrameTime() / transitionTime, 1.0f) : 1.0f;
        source->SetVolume(vol * t);
        co_await engine::NextFrame();
    } while (t < 1.0f);
}

engine::Routine AudioManager::CrossFade(engine::AudioSource* from, engine::AudioSource* to, engine::AudioClip* clip,
                                        float vol, float transitionTime) {
    if (!from->isPlaying()) from->Play();
    to->Stop();
    to->SetClip(clip);
    to->Play();
    // A crossfade of no length goes straight to its end (t / transitionTime would be 0 / 0).
    for (float t = 0.0f; transitionTime > 0.0f && t <= transitionTime; t += FrameTime()) {
        // The two volumes add up to `vol`: with vol 0.8 and a transition of 2 s, at 0.5 s they are
        // 0.6 and 0.2.
        from->SetVolume(vol - t / transitionTime * vol);
        to->SetVolume(t / transitionTime * vol);
        co_await engine::NextFrame();
    }
    // Frame steps rarely land exactly on the transition time, so the end volumes are set outright.
    from->SetVolume(0.0f);
    to->SetVolume(vol);
    from->Stop();
}

engine::Routine AudioManager::FadeOutAndStop(engine::AudioSource* source) {
    const float v = source->volume();
    for (float t = v; t > 0.0f;) {
        t -= FrameTime();
        source->SetVolume(t * v);
        co_await engine::NextFrame();
    }
    source->Stop();
}

// ---- effects ----

bool AudioManager::ClipIsBlocked(engine::AudioClip* clip) {
    return ClipIsBlocked(clip, sameSFXfreq);
}

// This is more than a query: a false result also starts a block, so asking twice for one playback
// would block the second.
bool AudioManager::ClipIsBlocked(engine::AudioClip* clip, float sfxFreq) {
    if (std::find(frequencyList.begin(), frequencyList.end(), clip) != frequencyList.end()) return true;
    StartRoutine(BlockClip(clip, sfxFreq));
    return false;
}

engine::Routine AudioManager::BlockClip(engine::AudioClip* clip, float time) {
    frequencyList.push_back(clip);
    co_await engine::WaitSeconds(time);
    // Other routines may have changed the list during the wait, so the entry is looked up afresh
    // instead of keeping an iterator or index.
    const auto it = std::find(frequencyList.begin(), frequencyList.end(), clip);
    if (it != frequencyList.end()) frequencyList.erase(it);
}

void AudioManager::PlaySFX(engine::AudioClip* clip) {
    PlayClipOnPool(clip, std::nullopt);
}

void AudioManager::PlaySFX(engine::AudioClip* clip, float volume) {
    PlayClipOnPool(clip, volume);
}

void AudioManager::PlayClipOnPool(engine::AudioClip* clip, std::optional<float> volume) {
    // The block check comes before TakeSource, so a repeated clip does not use up a pooled source.
    if (!clip || ClipIsBlocked(clip)) return;
    engine::AudioSource* source = TakeSource();
    if (!source) return;
    sfxSource = source;
    source->SetClip(clip);
    // Without a volume the source keeps whatever level it already has.
    if (volume) source->SetVolume(*volume);
    source->Play();
}

void AudioManager::PlaySimpleEvent(AudioEvent* even) {
    if (!even) return;
    if (engine::AudioSource* source = TakeSource()) even->Play(*source);
}

void AudioManager::PlaySimpleEvent(AudioEvent* even, const glm::vec3& from, const glm::vec3& to) {
    PlaySimpleEvent(even, from, to, hearDistance);
}

void AudioManager::PlaySimpleEvent(AudioEvent* even, const glm::vec3& from, const glm::vec3& to, float _hearDistance) {
    if (!even) return;
    if (engine::AudioSource* source = TakeSource()) even->Play(*source, from, to, _hearDistance);
}

void AudioManager::PlaySimpleEvent(AudioEvent* even, float delay) {
    StartRoutine(PlayEventLater(even, delay));
}

engine::Routine AudioManager::PlayEventLater(AudioEvent* even, float delay) {
    // The source is taken only after the wait, so none is held meanwhile. The event must stay
    // alive until then; a null one is ignored by PlaySimpleEvent.
    co_await engine::WaitSeconds(delay);
    PlaySimpleEvent(even);
}
