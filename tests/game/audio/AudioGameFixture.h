#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioSources_Pool.h"
#include "game/audio/RegisterAudio.h"
#include "game/audio/SimpleAudioEvent.h"
#include "tests/engine/audio/AudioSceneFixture.h"

namespace test {

// A scene with the game's sound set up as a level has it: an "Audio" object with the source pool (pooled
// sources from the template "Pooled") and the audio manager. Sound events are made in code over the
// fixture's constant clips.
class AudioGameFixture : public AudioSceneFixture {
  protected:
    AudioGameFixture() {
        RegisterAudioComponents();
        scenes.WriteFile("templates/Pooled.json", R"({"root": {"name": "Pooled", "components": [
            {"type": "AudioSource"}, {"type": "AudioSources_return"}]}})");
    }

    // Loads the scene; `extra` adds objects after "Audio" (JSON objects, comma-led).
    void LoadAudioScene(const std::string& extra = "") {
        scenes.Load(R"({"objects": [{"name": "Audio", "components": [
            {"type": "AudioSources_Pool", "sfxMixerGroup": "SFX", "prefab": "Pooled"},
            {"type": "AudioManager", "musicMixerGroup": "Music", "sfxMixerGroup": "SFX"}]})" +
                    extra + "]}");
        scenes.Step(test::kFrame);
        manager = AudioManager::Instance();
        pool = AudioSources_Pool::Instance();
    }

    // An event over one clip of `seconds` at sample value `value`, with fixed volume and pitch.
    SimpleAudioEvent& Event(float seconds, float value = 0.5f, float volume = 1.0f, float pitch = 1.0f,
                            float sfxFreq = 0.0f) {
        events.push_back(std::make_unique<SimpleAudioEvent>());
        SimpleAudioEvent& event = *events.back();
        event.clips = {&Clip(seconds, value)};
        event.volume = {volume, volume};
        event.pitch = {pitch, pitch};
        event.SetSfxFreq(sfxFreq);
        return event;
    }

    // Runs frames until `done` or `seconds` pass; the seconds that took.
    template <class Done>
    double StepUntil(Done&& done, double seconds) {
        double t = 0.0;
        while (!done() && t < seconds) {
            scenes.Step(test::kFrame);
            t += test::kFrame;
        }
        return t;
    }

    std::vector<std::unique_ptr<SimpleAudioEvent>> events;
    AudioManager* manager = nullptr;
    AudioSources_Pool* pool = nullptr;
};

}  // namespace test
