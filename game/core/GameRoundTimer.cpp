/*
 * Runs the round clock as a routine between two bus events. The first frame copies the length from
 * GameSettings and subscribes; OnGameStarted launches the countdown, OnGameOver sets the flag its
 * loop tests, and reaching 0 raises OnTimerOver.
 */
#include "game/core/GameRoundTimer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"

void GameRoundTimer::Fields(engine::FieldVisitor& v) {
    v.Field("txt", txt);
    v.Field("useLowTimeColor", useLowTimeColor);
    v.Field("lowTimeColor", lowTimeColor, engine::field::Range(0, 1));
    v.Field("lowTimeTriger", lowTimeTriger, engine::field::AtLeast(0).Units("s"));
}

void GameRoundTimer::OnFirstFrame() {
    const GameSettings* settings = GameSettings::Instance();
    // Leaving here also skips the subscriptions, so without a timer the countdown never starts and
    // the label is not touched.
    if (!settings || !settings->useTimer) return;
    totalSeconds = settings->roundTimeSeconds;
    // Shows the full time while the match has yet to start.
    Refresh();
    if (EventManager* bus = EventManager::Instance()) {
        bus->OnGameStarted.Subscribe(this, &GameRoundTimer::GameStart);
        bus->OnGameOver.Subscribe(this, &GameRoundTimer::GameOverEvent);
    }
}

void GameRoundTimer::GameStart() {
    StartRoutine(Countdown());
}

// A wait already running when the match ends completes, so the count drops once more; a count that reaches 0
// in that last step still ends the countdown.
engine::Routine GameRoundTimer::Countdown() {
    // A count already at 0 ends at once instead of after a one-second wait.
    if (totalSeconds <= 0) {
        TimerOver();
        co_return;
    }
    while (!gameOver) {
        co_await engine::WaitSeconds(1.0f);
        --totalSeconds;
        // Equality makes the colour change once, on the way down: from 50 with a trigger of 10,
        // after the 40th second.
        if (useLowTimeColor && totalSeconds == lowTimeTriger && txt) txt->SetColor(lowTimeColor);
        Refresh();
        if (totalSeconds <= 0) {
            TimerOver();
            co_return;
        }
    }
}

void GameRoundTimer::GameOverEvent() {
    gameOver = true;
}

void GameRoundTimer::TimerOver() {
    if (EventManager* bus = EventManager::Instance()) bus->TimerOver();
}

void GameRoundTimer::Refresh() {
    if (txt) txt->SetText(Label(totalSeconds));
}

std::string GameRoundTimer::Label(int seconds) {
    return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}
