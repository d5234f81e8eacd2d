/*
 * Turns the different endings of a match into one timed chain that finishes with the next scene. A
 * death, timeout or team win waits and then raises OnGameOver on the bus; this component hears its
 * own event and goes on to the results screen. A plain win enters at that later point. Each stage
 * schedules the next with Invoke, so the order rests on the delays and on the bus subscriptions
 * made in the first frame.
 */
#include "game/core/GameOver.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/core/SceneObject.h"
#include "game/audio/AudioEvent.h"
#include "game/audio/AudioManager.h"
#include "game/core/EventManager.h"
#include "game/core/LevelManager.h"

void GameOver::Fields(engine::FieldVisitor& v) {
    v.Field("piedestal", piedestal);
    v.Field("winScoreTable", winScoreTable);
    v.Field("hideThem", hideThem);
    v.Field("winDelayShow", winDelayShow, engine::field::AtLeast(0).Units("s"));
    v.Field("nextLevelLoad", nextLevelLoad, engine::field::AtLeast(0).Units("s"));
    v.Field("playerDeathWait", playerDeathWait, engine::field::AtLeast(0).Units("s"));
    v.Field("timerOverWait", timerOverWait, engine::field::AtLeast(0).Units("s"));
    v.Field("teamWinWait", teamWinWait, engine::field::AtLeast(0).Units("s"));
    v.Field("happAnimWait", happAnimWait, engine::field::AtLeast(0).Units("s"));
    v.Field("winSoundApplause", winSoundApplause);
    v.Field("winHornSound", winHornSound);
}

void GameOver::Operations(engine::OperationList& ops) {
    // These names repeat the ones passed to Invoke further down; keep the pairs in step when
    // renaming.
    ops.Add("GameOverDelayed", [this] { GameOverDelayed(); });
    ops.Add("HappyDelayed", [this] { HappyDelayed(); });
    ops.Add("EnableWinUI", [this] { EnableWinUI(); });
    ops.Add("NextLvlLoad", [this] { NextLvlLoad(); });
}

void GameOver::OnFirstFrame() {
    EventManager* bus = EventManager::Instance();
    // With no bus nothing is subscribed, so no match event can start the chain, though the named
    // operations can still be called.
    if (!bus) {
        engine::Log::Error("GameOver: the scene has no EventManager", &object());
        return;
    }
    bus->OnWIN.Subscribe(this, &GameOver::Win);
    // Joins the two halves of the chain: GameOverDelayed raises this event and GameOverEvent
    // carries on from it.
    bus->OnGameOver.Subscribe(this, &GameOver::GameOverEvent);
    bus->OnPlayerDeath.Subscribe(this, &GameOver::PlayerDeath);
    bus->OnTimerOver.Subscribe(this, &GameOver::TimerOver);
    bus->OnTeamWin.Subscribe(this, &GameOver::TeamWin);
}

// With the default waits, a death at 0 s raises OnGameOver at 3 s, shows the results at 6 s and
// asks for the next level at 16 s.
void GameOver::PlayerDeath() {
    ScheduleGameOver(playerDeathWait);
}

void GameOver::TimerOver() {
    ScheduleGameOver(timerOverWait);
    ScheduleHappy();
}

void GameOver::TeamWin() {
    engine::Log::Info("Teamwin", &object());
    Play(winSoundApplause);
    ScheduleGameOver(teamWinWait);
    ScheduleHappy();
}

// Shares the results wait with GameOverEvent but plays no applause of its own.
void GameOver::Win() {
    ScheduleWinUI();
    HideHud();
}

void GameOver::GameOverEvent() {
    engine::Log::Info("Generic game over", &object());
    Play(winSoundApplause);
    ScheduleWinUI();
    HideHud();
}

void GameOver::GameOverDelayed() {
    if (EventManager* bus = EventManager::Instance()) bus->GameOver();
}

void GameOver::HappyDelayed() {
    if (EventManager* bus = EventManager::Instance()) bus->AllHappy();
}

// The podium comes first so it hears the places the results table hands out as it builds.
void GameOver::EnableWinUI() {
    if (piedestal) piedestal->SetActive(true);
    Play(winHornSound);
    if (winScoreTable) winScoreTable->SetActive(true);
    // Counted from the moment the results appear, not from the end of the match. It is scheduled
    // even when the podium and table are unset, so the game still moves on.
    Invoke("NextLvlLoad", nextLevelLoad, [this] { NextLvlLoad(); });
}

void GameOver::NextLvlLoad() {
    if (LevelManager* levels = LevelManager::Instance())
        levels->LoadNextScene();
    else
        engine::Log::Error("GameOver: the scene has no LevelManager, so the next level cannot load", &object());
}

void GameOver::ScheduleGameOver(float delay) {
    Invoke("GameOverDelayed", delay, [this] { GameOverDelayed(); });
}

void GameOver::ScheduleHappy() {
    Invoke("HappyDelayed", happAnimWait, [this] { HappyDelayed(); });
}

void GameOver::ScheduleWinUI() {
    Invoke("EnableWinUI", winDelayShow, [this] { EnableWinUI(); });
}

void GameOver::HideHud() {
    // The list may have null slots; they are passed over.
    for (engine::SceneObject* obj : hideThem)
        if (obj) obj->SetActive(false);
}

void GameOver::Play(AudioEvent* sound) {
    AudioManager* audio = AudioManager::Instance();
    // Sounds are optional: an unset sound or a scene without an AudioManager means silence, and
    // the chain goes on.
    if (sound && audio) audio->PlaySimpleEvent(sound);
}
