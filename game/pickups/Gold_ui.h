#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

// The gold counter: adds each gold bar's worth to the stored gold and shows the stored gold, so that what the
// hat buyer spends is gone from the counter as well. A bar is worth 5 on the first level of a chapter and
// `goldIncrease` more on each level after it.
class Gold_ui : public engine::Component {
  public:
    engine::SceneObject* allIn = nullptr;
    engine::Text* txt = nullptr;
    // The gold shown; the starting gold when nothing is stored yet.
    int mygold = 0;
    int lvlNumver = 1;
    int goldIncrease = 5;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handler of OnGoldTaken.
    void GoldTaken();
    // The worth of one bar on the current level.
    int BarValue() const;

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void Show();

    std::string goldKey = "goldKey";
};
