/*
 * Reads a clip at a fractional position, adding interpolated samples to a buffer or just moving
 * on. Both ways share the same wrap and end tests, so a clip ends alike with or without sound.
 */
#include "engine/audio/ClipPlayhead.h"

#include <cmath>

namespace engine {

bool ClipPlayhead::Playing(bool loop) const {
    const int length = clip_->frameCount();
    return length > 0 && (loop || position_ < length);
}

void ClipPlayhead::Wrap() {
    const auto length = static_cast<double>(clip_->frameCount());
    // fmod copes with steps longer than the clip: position 250 in a clip of 100 frames becomes 50.
    if (position_ >= length) position_ = std::fmod(position_, length);
}

float ClipPlayhead::SampleAt(int frame, bool loop) const {
    const int length = clip_->frameCount();
    if (frame >= length) {
        if (!loop) return 0.0f;
        // One subtraction is enough, since Mix asks at most for the frame just past the end.
        frame -= length;
    }
    return clip_->samples()[static_cast<std::size_t>(frame)];
}

bool ClipPlayhead::Mix(float* out, int frames, double step, bool loop, float gainFrom, float gainTo) {
    const float gainStep = (gainTo - gainFrom) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        if (loop) Wrap();
        if (!Playing(loop)) return false;
        const auto frame = static_cast<int>(position_);
        const auto fraction = static_cast<float>(position_ - frame);
        const float a = SampleAt(frame, loop);
        const float b = SampleAt(frame + 1, loop);
        // Using i + 1 makes the last frame land on gainTo: from 0 to 1 over 4 frames the gains are
        // 0.25, 0.5, 0.75 and 1.
        out[i] += (gainFrom + gainStep * static_cast<float>(i + 1)) * (a + (b - a) * fraction);
        position_ += step;
    }
    return Playing(loop);
}

bool ClipPlayhead::Advance(int frames, double step, bool loop) {
    if (!Playing(loop)) return false;
    position_ += step * frames;
    if (loop) Wrap();
    return Playing(loop);
}

}  // namespace engine
