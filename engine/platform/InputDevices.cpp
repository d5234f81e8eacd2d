#include "engine/platform/InputDevices.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {
namespace {

float StickAxis(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

void InputDevices::Key(SDL_Keycode key, bool down) {
    switch (key) {
        case SDLK_a: case SDLK_LEFT: left_ = down; break;
        case SDLK_d: case SDLK_RIGHT: right_ = down; break;
        case SDLK_w: case SDLK_UP: up_ = down; break;
        case SDLK_s: case SDLK_DOWN: down_ = down; break;
        case SDLK_ESCAPE: case SDLK_AC_BACK: if (down) back_ = true; break;
        default: break;
    }
}

void InputDevices::DragAt(glm::vec2 point) {
    if (!dragging_) {
        dragging_ = true;
        dragStart_ = point;
    }
    dragPoint_ = point;
}

void InputDevices::Handle(const SDL_Event& e, int width, int height) {
    const float h = static_cast<float>(height);
    const float w = static_cast<float>(width);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat) Key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                DragAt({static_cast<float>(e.button.x), h - static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (dragging_ && !fingerDrag_ && e.motion.which != SDL_TOUCH_MOUSEID)
                DragAt({static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && !fingerDrag_) dragging_ = false;
            break;
        case SDL_FINGERDOWN:
            if (!dragging_) {
                fingerDrag_ = true;
                finger_ = e.tfinger.fingerId;
                DragAt({e.tfinger.x * w, h - e.tfinger.y * h});
            }
            break;
        case SDL_FINGERMOTION:
            if (fingerDrag_ && e.tfinger.fingerId == finger_) DragAt({e.tfinger.x * w, h - e.tfinger.y * h});
            break;
        case SDL_FINGERUP:
            if (fingerDrag_ && e.tfinger.fingerId == finger_) dragging_ = fingerDrag_ = false;
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = StickAxis(e.caxis.value);
            // The stick's y grows downwards; the game's vertical axis grows forwards.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -StickAxis(e.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) back_ = true;
            break;
        default: break;
    }
}

glm::vec2 InputDevices::KeyAxes() const {
    return {(right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f), (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f)};
}

void InputDevices::Fill(Input& input) {
    glm::vec2 axes = KeyAxes();
    if (glm::length(stick_) > kStickDeadZone) axes = stick_;
    if (dragging_) {
        const glm::vec2 d = (dragPoint_ - dragStart_) / kDragRadius;
        axes = glm::length(d) > 1.0f ? glm::normalize(d) : d;
    }
    input.joystick = glm::clamp(axes, -1.0f, 1.0f);
    input.joystickHeld = dragging_ || axes != glm::vec2(0.0f);
    input.dragging = dragging_;
    input.dragStart = dragStart_;
    input.dragPoint = dragPoint_;
    input.backPressed = back_;
    back_ = false;
}

}  // namespace engine
