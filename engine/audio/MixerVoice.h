#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipPlayhead.h"

namespace engine {

// One source as the audio thread sees it: its settings, the playhead of its own clip and the one-shots
// sounding on it. Only the mixer's audio side touches it.
class MixerVoice {
  public:
    // Giving a clip stops the source; the new clip waits for the next Play.
    void SetClip(const AudioClip* clip);
    void SetVolume(float volume) { volume_ = volume; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    void SetLoop(bool loop) { loop_ = loop; }
    void SetSpatialGain(float gain) { spatialGain_ = gain; }

    // Starts the clip from its beginning; `generation` tells the game which Play this is.
    void Play(std::uint32_t generation);
    // Stops the clip and the one-shots.
    void Stop();
    // Plays a clip once over whatever else sounds on the source, at the source's pitch and volume times
    // `volumeScale`.
    void PlayOneShot(const AudioClip& clip, float volumeScale);

    // Adds the next `frames` frames to `out` at `groupGain` (the product of the source's mixer groups).
    void Mix(float* out, int frames, float groupGain, int outputRate);
    // Moves on by `frames` frames without sound.
    void Advance(int frames, int outputRate);

    bool playing() const { return main_.has_value(); }
    // Seconds into the source's own clip; 0 when it is not playing.
    float seconds() const;
    std::uint32_t generation() const { return generation_; }

  private:
    struct OneShot {
        ClipPlayhead playhead;
        float volumeScale;
        bool sounding = true;
    };

    double Step(const AudioClip& clip, int outputRate) const;
    void DropEndedOneShots();
    bool idle() const { return !main_ && oneShots_.empty(); }

    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialGain_ = 1.0f;
    bool loop_ = false;
    std::uint32_t generation_ = 0;
    std::optional<ClipPlayhead> main_;
    std::vector<OneShot> oneShots_;
    // The gain at the end of the last block, ramped from to avoid clicks when the volume moves; empty when
    // nothing sounded, so a new sound starts at its own gain.
    std::optional<float> lastGain_;
};

}  // namespace engine
