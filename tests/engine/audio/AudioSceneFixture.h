#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/core/Scene.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/support/SceneFixture.h"

namespace test {

// Scenes with an AudioSystem over a service that records what every frame mixes (48 kHz mono, 800 samples
// per 1/60 s frame), so tests can listen to what a player would hear.
class AudioSceneFixture : public ::testing::Test {
  public:
    // How many times sound starts after at least `silence` samples of silence (a real clip's waveform
    // touches 0 now and then; the constant test clips never do).
    static int Onsets(const std::vector<float>& samples, std::size_t silence = 1) {
        int onsets = 0;
        std::size_t quiet = silence;
        for (const float s : samples) {
            if (s != 0.0f && quiet >= silence) ++onsets;
            quiet = s == 0.0f ? quiet + 1 : 0;
        }
        return onsets;
    }
    static float Peak(const std::vector<float>& samples) {
        float peak = 0.0f;
        for (const float s : samples) peak = std::max(peak, std::abs(s));
        return peak;
    }

  protected:
    static constexpr int kFrameSamples = 800;

    AudioSceneFixture() {
        engine::RegisterAudioComponents();
        audio.StartRecording();
        scenes.SetSceneSetup([this](engine::Scene& s) { s.AddSystem<engine::AudioSystem>(s, audio); });
    }

    // A clip of `seconds` whose every sample is `value`, owned by the fixture.
    engine::AudioClip& Clip(float seconds, float value = 0.5f, const std::string& name = "constant") {
        clips.push_back(ConstantClip(static_cast<int>(seconds * engine::AudioClip::kDefaultSampleRate), value, name));
        return *clips.back();
    }

    const std::vector<float>& mix() const { return audio.recording(); }
    // The recorded mix from `seconds` after the recording started.
    std::vector<float> MixFrom(double seconds) const {
        const auto first = static_cast<std::size_t>(seconds * engine::AudioClip::kDefaultSampleRate);
        return {mix().begin() + static_cast<std::ptrdiff_t>(std::min(first, mix().size())), mix().end()};
    }
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    engine::AudioService audio;
    SceneFixture scenes;  // last: its scenes go before the service and clips they use
};

}  // namespace test
