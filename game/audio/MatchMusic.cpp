/*
 * Asks the audio manager for the match track on the first frame, then subscribes to the game-over
 * event, whose handler crossfades to the results track. Without an audio manager it stops before
 * subscribing.
 */
#include "game/audio/MatchMusic.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/audio/AudioManager.h"
#include "game/core/EventManager.h"

void MatchMusic::Fields(engine::FieldVisitor& v) {
    v.Field("matchTrack", matchTrack);
    v.Field("resultsTrack", resultsTrack);
    v.Field("volume", volume, engine::field::Range(0, 1));
    v.Field("fadeInTime", fadeInTime, engine::field::AtLeast(0).Units("s"));
    v.Field("crossFadeTime", crossFadeTime, engine::field::AtLeast(0).Units("s"));
}

void MatchMusic::OnFirstFrame() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) {
        engine::Log::Error("MatchMusic: the scene has no AudioManager; no music plays", &object());
        return;
    }
    if (matchTrack) audio->PlayMusicWithFade(matchTrack, volume, fadeInTime);
    // With no event bus the match track still plays, but the results track is not triggered from
    // here.
    if (EventManager* bus = EventManager::Instance()) bus->OnGameOver.Subscribe(this, &MatchMusic::GameOverEvent);
}

// Several game overs in one match (two ends overlapping) start the results track once.
void MatchMusic::GameOverEvent() {
    AudioManager* audio = AudioManager::Instance();
    // The flag is set only past this check, so a game over that finds no manager does not use up
    // the single start.
    if (!audio || !resultsTrack || resultsStarted) return;
    resultsStarted = true;
    audio->PlayMusicWithCrossFade(resultsTrack, volume, crossFadeTime);
}
