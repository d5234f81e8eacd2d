/*
 * Turns the frame's joystick input into axes, gated by a latch that hiding sets and OnFrame
 * clears.
 */
#include "engine/ui/Joystick.h"

#include <glm/common.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

glm::vec2 Joystick::Axes() const {
    if (!isActiveAndEnabled() || released_) return glm::vec2(0.0f);
    return glm::clamp(scene().runtime().input().joystick, -1.0f, 1.0f);
}

void Joystick::OnFrame() {
    const Input& input = scene().runtime().input();
    // A stick held exactly at the centre keeps the latch.
    if (released_ && input.joystick == glm::vec2(0.0f) && !input.joystickHeld) released_ = false;
}

}  // namespace engine
