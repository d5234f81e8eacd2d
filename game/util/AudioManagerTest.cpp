/*
 * Fades the mixer's music and effects groups to their paused levels over one second. PauseGame,
 * also offered as a named operation, starts the ToSnapshot coroutine, which moves both levels a
 * step per frame until the time is used up.
 */
#include "game/util/AudioManagerTest.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationList.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
constexpr float kSnapshotSeconds = 1.0f;
}

void AudioManagerTest::Fields(engine::FieldVisitor& v) {
    v.Field("clips", clips, engine::field::Required());
    v.Field("pausedMusic", pausedMusic, engine::field::Units("dB"));
    v.Field("pausedSfx", pausedSfx, engine::field::Units("dB"));
}

void AudioManagerTest::Operations(engine::OperationList& ops) {
    ops.Add("PauseGame", [this] { PauseGame(); });
}

void AudioManagerTest::PauseGame() {
    StartRoutine(ToSnapshot(pausedMusic, pausedSfx, kSnapshotSeconds));
}

// Both levels move in a straight line, in decibels, from where they are to the snapshot's.
engine::Routine AudioManagerTest::ToSnapshot(float music, float sfx, float seconds) {
    auto* audio = scene().system<engine::AudioSystem>();
    if (!audio) co_return;
    engine::Mixer& mixer = audio->mixer();
    // Starting levels are read once; reading them again each frame would bend the straight line.
    const float music0 = mixer.GroupVolume(engine::MixerGroup::Music);
    const float sfx0 = mixer.GroupVolume(engine::MixerGroup::Sfx);
    for (float t = 0.0f; t < seconds;) {
        // The cap makes the last k exactly 1, so the targets are met: frames of 0.4 s give t of
        // 0.4, 0.8 and 1.0.
        t = std::min(seconds, t + scene().time().deltaTime);
        const float k = t / seconds;
        mixer.SetGroupVolume(engine::MixerGroup::Music, music0 + (music - music0) * k);
        mixer.SetGroupVolume(engine::MixerGroup::Sfx, sfx0 + (sfx - sfx0) * k);
        if (t < seconds) co_await engine::NextFrame();
    }
}
