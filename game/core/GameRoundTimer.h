#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

// The match countdown (when the level uses one): starts at the first move, counts whole seconds on its
// label as minutes:seconds, turns the label to the low-time colour near the end and raises OnTimerOver at 0.
class GameRoundTimer : public engine::Component {
  public:
    engine::Text* txt = nullptr;
    bool useLowTimeColor = true;
    glm::vec4 lowTimeColor{1.0f, 0.0f, 0.0f, 1.0f};
    int lowTimeTriger = 10;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handlers.
    void GameStart();
    void GameOverEvent();

    int secondsLeft() const { return totalSeconds; }
    // "0:50", "1:5", "0:9": minutes and seconds without leading zeros.
    static std::string Label(int seconds);

  protected:
    void OnFirstFrame() override;

  private:
    engine::Routine Countdown();
    void TimerOver();
    void Refresh();

    int totalSeconds = 0;
    bool gameOver = false;
};
