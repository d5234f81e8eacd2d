/*
 * Polls a switch each frame and runs one sound trial per setting, through a scene object shown
 * briefly or through the audio manager.
 */
#include "game/util/Test3DSounds.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioEvent.h"
#include "game/audio/AudioManager.h"
#include "game/player/PlayerManager.h"

namespace {
constexpr float kShowSeconds = 1.0f;
}

void Test3DSounds::Fields(engine::FieldVisitor& v) {
    v.Field("sound", sound);
    v.Field("soundObject", soundObject);
    v.Field("play", play);
}

void Test3DSounds::OnFrame() {
    if (!play) return;
    // Cleared before the work starts, so one setting gives one trial.
    play = false;
    if (!soundObject) {
        PlayToPlayer();
        return;
    }
    soundObject->SetActive(true);
    // soundObject must stay set until this fires, as DisableSound uses it directly.
    Invoke("DisableSound", kShowSeconds, [this] { DisableSound(); });
}

void Test3DSounds::PlayToPlayer() {
    AudioManager* audio = AudioManager::Instance();
    const PlayerManager* players = PlayerManager::Instance();
    // If anything is missing, the request is dropped silently, since `play` is already cleared.
    if (!audio || !players || !players->player || !sound) return;
    audio->PlaySimpleEvent(sound, transform().position(), players->player->transform().position(),
                           players->hearSoundRadius);
}

void Test3DSounds::DisableSound() {
    soundObject->SetActive(false);
}
