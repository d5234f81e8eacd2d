#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

// A read position in a clip for the mixer. The position advances `step` clip frames per output frame
// (pitch times the clip's rate over the output rate); samples between two frames are interpolated linearly.
class ClipPlayhead {
  public:
    explicit ClipPlayhead(const AudioClip& clip) : clip_(&clip) {}

    // Adds the next `frames` output frames to `out`, times a gain moving linearly from `gainFrom` to `gainTo`
    // over the block. A looping playhead wraps to the start; otherwise it stops at the end and the rest of
    // the block is left alone. Returns false once the clip has ended.
    bool Mix(float* out, int frames, double step, bool loop, float gainFrom, float gainTo);
    // Moves on as Mix would, without sound.
    bool Advance(int frames, double step, bool loop);

    const AudioClip& clip() const { return *clip_; }
    // In clip frames from the start.
    double position() const { return position_; }

  private:
    // Brings a position past the end back into the clip, for a looping playhead.
    void Wrap();
    float SampleAt(int frame, bool loop) const;
    bool Playing(bool loop) const;

    const AudioClip* clip_;
    double position_ = 0.0;
};

}  // namespace engine
