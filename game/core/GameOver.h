#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

class AudioEvent;

// The end of a match, whatever ended it: the wait after a death, a team win or the countdown, the
// celebration, game over, the results screen and the load of the next level. A lost match moves on exactly
// like a won one.
class GameOver : public engine::Component {
  public:
    engine::SceneObject* piedestal = nullptr;
    engine::SceneObject* winScoreTable = nullptr;
    std::vector<engine::SceneObject*> hideThem;
    float winDelayShow = 3.0f;
    float nextLevelLoad = 10.0f;
    float playerDeathWait = 3.0f;
    float timerOverWait = 3.0f;
    float teamWinWait = 3.0f;
    float happAnimWait = 0.5f;
    AudioEvent* winSoundApplause = nullptr;
    AudioEvent* winHornSound = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    // Bus handlers.
    void Win();
    void GameOverEvent();
    void PlayerDeath();
    void TimerOver();
    void TeamWin();

    // Scheduled operations.
    void GameOverDelayed();
    void HappyDelayed();
    void EnableWinUI();
    void NextLvlLoad();

  protected:
    void OnFirstFrame() override;

  private:
    void ScheduleGameOver(float delay);
    void ScheduleHappy();
    void ScheduleWinUI();
    void HideHud();
    void Play(AudioEvent* sound);
};
