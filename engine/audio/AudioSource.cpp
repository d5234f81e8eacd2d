/*
 * Holds a sound source's settings in the component and mirrors them into a mixer source that is
 * created on the first play. Until then the setters only store values, because mixer() returns
 * null; afterwards they also forward them. Source() creates the mixer source and copies the stored
 * settings into it. Cut gives it up for good, after which playing does nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

AudioSource::~AudioSource() {
    // Null when nothing was ever played or after Cut, so a source is not destroyed twice.
    if (Mixer* m = mixer()) m->DestroySource(source_);
}

void AudioSource::Fields(FieldVisitor& v) {
    v.Field("clip", clip_);
    v.Field("volume", volume_, field::Range(0, 1));
    v.Field("pitch", pitch_, field::Above(0));
    v.Field("loop", loop_);
    v.Field("playOnEnable", playOnEnable_);
    v.Field("spatial", spatial_);
    v.Field("minDistance", minDistance_, field::AtLeast(0).Units("world units"));
    v.Field("maxDistance", maxDistance_, field::AtLeast(0).Units("world units"));
    v.Field("output", output_);
}

Mixer* AudioSource::mixer() const {
    return system_ && source_ != 0 ? &system_->mixer() : nullptr;
}

// Returns 0 after Cut, and also when the scene has no audio system; in the second case a later
// call tries again.
SourceId AudioSource::Source() {
    if (source_ != 0 || cut_) return source_;
    system_ = scene().system<AudioSystem>();
    if (!system_) return 0;
    Mixer& m = system_->mixer();
    source_ = m.CreateSource(outputGroup());
    m.SetClip(source_, clip_);
    m.SetVolume(source_, volume_);
    // The stored pitch may come from a field and not from SetPitch, so a value that is not
    // positive is held back here too.
    if (pitch_ > 0.0f) m.SetPitch(source_, pitch_);
    m.SetLoop(source_, loop_);
    system_->Add(*this);
    return source_;
}

void AudioSource::SetClip(AudioClip* clip) {
    clip_ = clip;
    if (Mixer* m = mixer()) m->SetClip(source_, clip);
}

void AudioSource::SetVolume(float volume) {
    // NaN would pass through the clamp, as its comparisons are all false.
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (Mixer* m = mixer()) m->SetVolume(source_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    // Written as a negated comparison so that NaN fails it as well. The old pitch stays in force.
    if (!(pitch > 0.0f) || !std::isfinite(pitch)) {
        Log::Warning("AudioSource: pitch must be above 0, got " + std::to_string(pitch), &object());
        return;
    }
    pitch_ = pitch;
    if (Mixer* m = mixer()) m->SetPitch(source_, pitch);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (Mixer* m = mixer()) m->SetLoop(source_, loop);
}

void AudioSource::SetSpatial(bool spatial) {
    spatial_ = spatial;
    UpdateSpatialGain();
}

void AudioSource::SetOutput(AudioMixerGroup* group) {
    output_ = group;
    if (Mixer* m = mixer()) m->SetGroup(source_, outputGroup());
}

MixerGroup AudioSource::outputGroup() const {
    return output_ ? output_->group() : MixerGroup::Master;
}

void AudioSource::Play() {
    // Source() is tested last because it creates the mixer source; an inactive component or one
    // without a clip must not get that far. Once it returns nonzero, mixer() is not null.
    if (!isActiveAndEnabled() || !clip_ || Source() == 0) return;
    // Set before playback starts, so the sound begins at the volume for its distance.
    UpdateSpatialGain();
    mixer()->Play(source_);
}

void AudioSource::Stop() {
    if (Mixer* m = mixer()) m->Stop(source_);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    // Needs no clip_, since the clip is passed in.
    if (!isActiveAndEnabled() || Source() == 0) return;
    UpdateSpatialGain();
    mixer()->PlayOneShot(source_, clip, volumeScale);
}

bool AudioSource::isPlaying() const {
    const Mixer* m = mixer();
    return m && m->IsPlaying(source_);
}

float AudioSource::time() const {
    const Mixer* m = mixer();
    return m ? m->Position(source_) : 0.0f;
}

float AudioSource::clipLength() const {
    // A 3 second clip at pitch 2 lasts 1.5 seconds.
    return clip_ && pitch_ > 0.0f ? clip_->length() / pitch_ : 0.0f;
}

float AudioSource::DistanceGain(float distance) const {
    // With distances 2 and 10, a listener at 4 hears (10 - 4) / 8 = 0.75. The division is reached
    // only when the distance lies strictly between the two, so the divisor is positive even if the
    // limits are equal or swapped.
    if (distance <= minDistance_) return 1.0f;
    if (distance >= maxDistance_) return 0.0f;
    return (maxDistance_ - distance) / (maxDistance_ - minDistance_);
}

void AudioSource::UpdateSpatialGain() {
    Mixer* m = mixer();
    if (!m) return;
    // Full gain stays when the source is not spatial or there is no listener.
    float gain = 1.0f;
    if (spatial_)
        if (const std::optional<glm::vec3> listener = system_->ListenerPosition())
            gain = DistanceGain(glm::distance(*listener, transform().position()));
    if (gain == spatialGain_) return;
    spatialGain_ = gain;
    m->SetSpatialGain(source_, gain);
}

void AudioSource::Cut() {
    // Destroyed first, because mixer() needs the two fields cleared below. The cut_ flag then
    // stops Source() from creating another one.
    if (Mixer* m = mixer()) m->DestroySource(source_);
    source_ = 0;
    system_ = nullptr;
    cut_ = true;
}

void AudioSource::OnEnabled() {
    if (playOnEnable_) Play();
}

void AudioSource::OnDisabled() {
    // Stops playback but keeps the mixer source, so enabling again reuses it.
    Stop();
}

}  // namespace engine
