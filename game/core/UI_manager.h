#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// Switches the HUD pieces the level's settings ask for: the live rating, the kill feed and the countdown.
class UI_manager : public engine::Component {
  public:
    engine::SceneObject* ratingUI = nullptr;
    engine::SceneObject* killBars = nullptr;
    engine::SceneObject* timer = nullptr;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFirstFrame() override;
};
