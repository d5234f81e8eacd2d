#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

// The level banner: shows "Level N" from the stored match counter at the start of a scene for `showTime`
// seconds, and counts the match once when it ends (player death, game over or team win, whichever is first).
class Level_number_txt : public engine::Component {
  public:
    static constexpr std::string_view LVL_NUMBER_KEY = "LVL_NUMBER_KEY";

    engine::Text* txt = nullptr;
    float showTime = 4.0f;

    void Fields(engine::FieldVisitor& v) override;

    // Adds one to the stored counter (2 when it was never stored); runs once per scene.
    void IncreaseNumber();
    // Hides the banner.
    void DelayDisable();

  protected:
    void OnFirstFrame() override;

  private:
    void Subscribe();
    void Show();

    bool onceTime = false;
};
