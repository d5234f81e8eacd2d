/*
 * Renders one source block by block: its own clip through an optional playhead, plus a list of
 * one-shots that start at once and may overlap. Mix and Advance step the playheads and then drop
 * those that report their end, so no playhead and an empty list mean idle.
 */
#include "engine/audio/MixerVoice.h"

#include <vector>

namespace engine {

void MixerVoice::SetClip(const AudioClip* clip) {
    clip_ = clip;
    // The old playhead belongs to the previous clip, so it goes; one-shots keep sounding.
    main_.reset();
}

void MixerVoice::Play(std::uint32_t generation) {
    generation_ = generation;
    if (clip_)
        main_.emplace(*clip_);
    else
        main_.reset();
}

void MixerVoice::Stop() {
    main_.reset();
    oneShots_.clear();
}

void MixerVoice::PlayOneShot(const AudioClip& clip, float volumeScale) {
    oneShots_.push_back({ClipPlayhead(clip), volumeScale});
}

float MixerVoice::seconds() const {
    return main_ ? static_cast<float>(main_->position() / main_->clip().sampleRate()) : 0.0f;
}

void MixerVoice::DropEndedOneShots() {
    std::erase_if(oneShots_, [](const OneShot& shot) { return !shot.sounding; });
}

double MixerVoice::Step(const AudioClip& clip, int outputRate) const {
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output steps 0.5.
    return static_cast<double>(pitch_) * clip.sampleRate() / outputRate;
}

void MixerVoice::Mix(float* out, int frames, float groupGain, int outputRate) {
    if (idle()) {
        lastGain_.reset();
        return;
    }
    const float target = volume_ * spatialGain_ * groupGain;
    // With no previous gain the ramp runs from target to target, so a new sound starts flat.
    const float from = lastGain_.value_or(target);
    lastGain_ = target;
    if (main_ && !main_->Mix(out, frames, Step(main_->clip(), outputRate), loop_, from, target)) main_.reset();
    for (OneShot& shot : oneShots_)
        shot.sounding = shot.playhead.Mix(out, frames, Step(shot.playhead.clip(), outputRate), false,
                                          from * shot.volumeScale, target * shot.volumeScale);
    DropEndedOneShots();
}

void MixerVoice::Advance(int frames, int outputRate) {
    lastGain_.reset();
    // Most voices of a level are silent at any one time (pooled sources waiting for a sound).
    if (!main_ && oneShots_.empty()) return;
    if (main_ && !main_->Advance(frames, Step(main_->clip(), outputRate), loop_)) main_.reset();
    for (OneShot& shot : oneShots_)
        shot.sounding = shot.playhead.Advance(frames, Step(shot.playhead.clip(), outputRate), false);
    DropEndedOneShots();
}

}  // namespace engine
