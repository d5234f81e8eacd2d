#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// The player's hats: whenever the stored gold reaches `hatCost`, the price is spent at once and the player
// wears the next hat of `hats` (in order, round again after the last); the worn hat's index is stored. A
// player with the top score at the end of the match wears `crown` instead.
class HatAutoBuyer : public engine::Component {
  public:
    std::vector<engine::SceneObject*> hats;
    int hatCost = 50;
    // Index of the worn hat; -1 for none.
    int curID = -1;
    engine::SceneObject* crown = nullptr;
    engine::SceneObject* curHat = nullptr;
    engine::SceneObject* main = nullptr;
    // The gold last read from the store.
    int mygold = 0;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handler of OnGameOver.
    void GameOverEvent();

  protected:
    void OnFirstFrame() override;
    // One hat at most per step: a large sum is spent over consecutive steps.
    void OnPhysicsStep() override;

  private:
    void Buy();
    void RefreshHats();
    int HatCount() const { return static_cast<int>(hats.size()); }

    std::string goldKey = "goldKey";
    std::string playerCurrentHat_ID = "playerCurrentHat_ID";
};
