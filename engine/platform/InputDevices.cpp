/*
 * Collects SDL events into device state and turns that state into one Input per frame. Handle
 * routes each event to the key, pad, click or drag helpers; Fill then picks the steering source
 * and copies everything out. Held keys, the stick and the drag last across frames, while back_ and
 * menu_ gather presses until Fill clears them. So a frame's events should all go through Handle
 * before its single Fill.
 */
#include "engine/platform/InputDevices.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {
namespace {

float StickAxis(Sint16 value) {
    // The range is lopsided: -32768 / 32767 falls just below -1, so the clamp is needed.
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

void InputDevices::Key(SDL_Keycode key, bool down) {
    switch (key) {
        case SDLK_a:
        case SDLK_LEFT:
            left_ = down;
            break;
        case SDLK_d:
        case SDLK_RIGHT:
            right_ = down;
            break;
        case SDLK_w:
        case SDLK_UP:
            up_ = down;
            break;
        case SDLK_s:
        case SDLK_DOWN:
            down_ = down;
            break;
        case SDLK_AC_BACK:
            // Only the press counts, and it stays set until Fill even if the key is released
            // first.
            if (down) back_ = true;
            break;
        default:
            break;
    }
    // A tap that starts and ends between two Fills leaves left_ false again, but menu_.left still
    // reports it.
    if (down) MenuKey(key);
}

void InputDevices::MenuKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
            menu_.pause = true;
            break;
        case SDLK_a:
        case SDLK_LEFT:
            menu_.left = true;
            break;
        case SDLK_d:
        case SDLK_RIGHT:
            menu_.right = true;
            break;
        case SDLK_w:
        case SDLK_UP:
            menu_.up = true;
            break;
        case SDLK_s:
        case SDLK_DOWN:
            menu_.down = true;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            menu_.confirm = true;
            break;
        default:
            break;
    }
}

void InputDevices::PadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_BACK:
            back_ = true;
            break;
        case SDL_CONTROLLER_BUTTON_START:
            menu_.pause = true;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            menu_.up = true;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            menu_.down = true;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            menu_.left = true;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            menu_.right = true;
            break;
        case SDL_CONTROLLER_BUTTON_A:
            menu_.confirm = true;
            break;
        default:
            break;
    }
}

void InputDevices::Click(glm::vec2 point) {
    menu_.click = true;
    menu_.clickPoint = point;
}

void InputDevices::DragAt(glm::vec2 point) {
    // Only the first call of a drag sets the start; later ones move just the current point, so the
    // offset grows from where the drag began.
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
            // Auto-repeat is dropped, so holding an arrow key moves a menu by one step.
            if (!e.key.repeat) Key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse press; skipping those keeps a touch from
            // counting twice beside its finger event.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                // Flips y to count from the bottom: in a window 720 high, row 100 becomes 620.
                const glm::vec2 point{static_cast<float>(e.button.x), h - static_cast<float>(e.button.y)};
                Click(point);
                DragAt(point);
            }
            break;
        case SDL_MOUSEMOTION:
            // The mouse moves only a drag it began; a finger's drag follows that finger alone.
            if (dragging_ && !fingerDrag_ && e.motion.which != SDL_TOUCH_MOUSEID)
                DragAt({static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && !fingerDrag_) dragging_ = false;
            break;
        case SDL_FINGERDOWN:
            // Finger positions are fractions of the window: (0.5, 0.25) in 1280 by 720 becomes
            // (640, 540).
            Click({e.tfinger.x * w, h - e.tfinger.y * h});
            // Each touch is a click, but only one made while no drag is under way starts steering,
            // so a second finger can tap without disturbing the first.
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
            // Lifting another finger leaves the drag running.
            if (fingerDrag_ && e.tfinger.fingerId == finger_) dragging_ = fingerDrag_ = false;
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = StickAxis(e.caxis.value);
            // The stick's y grows downwards; the game's vertical axis grows forwards.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -StickAxis(e.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            PadButton(e.cbutton.button);
            break;
        default:
            break;
    }
}

glm::vec2 InputDevices::KeyAxes() const {
    // Opposite keys held together cancel to 0.
    return {(right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f), (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f)};
}

void InputDevices::Fill(Input& input) {
    // Each later source overwrites the earlier one, which sets the priority: keys, then stick,
    // then drag.
    glm::vec2 axes = KeyAxes();
    // The dead zone measures the stick's length, not each axis. Past it the raw value is used
    // without rescaling, so steering begins at just over 0.2.
    if (glm::length(stick_) > kStickDeadZone) axes = stick_;
    if (dragging_) {
        const glm::vec2 d = (dragPoint_ - dragStart_) / kDragRadius;
        // A drag of 45 pixels to the right gives (0.5, 0); one of 180 has length 2 and is cut to
        // (1, 0), keeping its direction.
        axes = glm::length(d) > 1.0f ? glm::normalize(d) : d;
    }
    // The clamp works per axis, so two keys held diagonally still give (1, 1).
    input.joystick = glm::clamp(axes, -1.0f, 1.0f);
    // A drag counts as held even at its starting point, where the axes are 0.
    input.joystickHeld = dragging_ || axes != glm::vec2(0.0f);
    input.dragging = dragging_;
    input.dragStart = dragStart_;
    input.dragPoint = dragPoint_;
    input.backPressed = back_;
    back_ = false;
    input.menu = menu_;
    // Cleared after the copy, so each press reaches exactly one frame.
    menu_ = {};
}

}  // namespace engine
