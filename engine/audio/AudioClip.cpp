/*
 * Checks mono samples and hands them out, whether given at construction or drawn on first read.
 * Both kinds share one once-flag: a clip built from samples uses it up at once, while a deferred
 * clip uses it up in samples(). Threads that race on the first read wait for one drawing and then
 * see the same vector.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : samples_(std::move(samples)), frameCount_(static_cast<int>(samples_.size())), sampleRate_(sampleRate) {
    // The name is set before the checks because their messages quote it.
    SetName(std::move(name));
    CheckRate();
    if (const long bad = FirstBadSample(samples_); bad >= 0)
        throw std::invalid_argument("audio clip \"" + this->name() + "\": sample " + std::to_string(bad) +
                                    " is not a finite number");
    // Uses up the flag so that samples() never calls draw_, which is empty for this kind of clip.
    std::call_once(drawn_, [] {});
}

AudioClip::AudioClip(std::string name, int frameCount, Drawing draw, int sampleRate)
    : draw_(std::move(draw)), frameCount_(frameCount), sampleRate_(sampleRate) {
    SetName(std::move(name));
    CheckRate();
    if (frameCount_ < 1)
        throw std::invalid_argument("audio clip \"" + this->name() +
                                    "\": a deferred clip needs at least one frame, got " + std::to_string(frameCount_));
}

const std::vector<float>& AudioClip::samples() const {
    // An exception leaves the flag unused, so the next read draws again. The member is assigned
    // only after both checks, so a failed drawing leaves no partial samples behind.
    std::call_once(drawn_, [this] {
        std::vector<float> drawn = draw_();
        if (static_cast<int>(drawn.size()) != frameCount_)
            throw std::logic_error("audio clip \"" + name() + "\": drawn with " + std::to_string(drawn.size()) +
                                   " frames, announced " + std::to_string(frameCount_));
        if (const long bad = FirstBadSample(drawn); bad >= 0)
            throw std::logic_error("audio clip \"" + name() + "\": drawn sample " + std::to_string(bad) +
                                   " is not a finite number");
        samples_ = std::move(drawn);
    });
    return samples_;
}

void AudioClip::CheckRate() const {
    if (sampleRate_ <= 0)
        throw std::invalid_argument("audio clip \"" + name() + "\": sample rate must be positive, got " +
                                    std::to_string(sampleRate_));
}

long AudioClip::FirstBadSample(const std::vector<float>& samples) {
    const auto bad = std::find_if(samples.begin(), samples.end(), [](float s) { return !std::isfinite(s); });
    // Samples of 0, NaN, infinity give 1. An empty vector gives -1 and so passes the check.
    return bad == samples.end() ? -1 : static_cast<long>(bad - samples.begin());
}

}  // namespace engine
