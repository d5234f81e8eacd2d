#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

// Presses the Buttons of the screen it sits on while that screen is shown: a click or touch presses the
// topmost Button under it, the confirm key (Enter, Space, a gamepad's A) presses `confirmButton`.
class ScreenButtons : public engine::Component {
  public:
    engine::Button* confirmButton = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // Presses the topmost shown Button under `point` (screen pixels) among `screen` and its children; true
    // when one was pressed. Later Buttons draw over earlier ones, so the last one under the point wins.
    static bool PressAt(engine::SceneObject& screen, glm::vec2 point);

  protected:
    void OnFrame() override;
};
