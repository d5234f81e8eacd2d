/*
 * Feeds hand-built SDL events to InputDevices and checks the Input that comes out. Handle takes
 * each event with the window size and updates the state kept in the device object; Fill then
 * copies that state into a fresh Input. Keys, a drag and a stick keep acting until a later event
 * changes them, while menu and back presses are given out by a single read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Input.h"
#include "engine/platform/InputDevices.h"

namespace {

using engine::Input;
using engine::InputDevices;

constexpr int kW = 800, kH = 600;

SDL_Event KeyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

// SDL_Event is a union, so the position must go into the member that matches the type. Any type
// other than SDL_MOUSEMOTION is built as a left-button event.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event StickAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// Reading has a side effect: Fill uses up the pending presses. A test that needs several fields of
// one press keeps the returned Input.
Input Read(InputDevices& d) {
    Input in;
    d.Fill(in);
    return in;
}

TEST(InputDevicesTest, KeysPushTheAxesToTheirEdges) {
    struct Case {
        std::vector<SDL_Keycode> held;
        glm::vec2 axes;
    };
    // Opposite keys cancel: a and d together give -1 + 1 = 0, and joystickHeld must then be false
    // although keys are down.
    const std::vector<Case> cases = {{{SDLK_w}, {0, 1}},     {{SDLK_DOWN}, {0, -1}},     {{SDLK_a, SDLK_UP}, {-1, 1}},
                                     {{SDLK_RIGHT}, {1, 0}}, {{SDLK_a, SDLK_d}, {0, 0}}, {{}, {0, 0}}};
    for (const Case& c : cases) {
        InputDevices d;
        for (SDL_Keycode k : c.held) d.Handle(KeyEvent(k, true), kW, kH);
        const Input in = Read(d);
        EXPECT_EQ(in.joystick, c.axes);
        EXPECT_EQ(in.joystickHeld, c.axes != glm::vec2(0));
    }
}

TEST(InputDevicesTest, ReleasingAKeyStopsItsPush) {
    InputDevices d;
    d.Handle(KeyEvent(SDLK_w, true), kW, kH);
    d.Handle(KeyEvent(SDLK_w, false), kW, kH);
    EXPECT_EQ(Read(d).joystick, glm::vec2(0));
}

TEST(InputDevicesTest, AMouseDragSteersFromWhereItWentDownWithYUp) {
    InputDevices d;
    d.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 400, 300), kW, kH);
    // SDL counts y downwards, so 300 - 45 is a move up and must give a positive joystick y. 45
    // pixels give 0.5, and 90 pixels are full tilt at this window size.
    d.Handle(Mouse(SDL_MOUSEMOTION, 400 + 45, 300 - 45), kW, kH);  // right and up on the screen
    Input in = Read(d);
    EXPECT_TRUE(in.dragging);
    EXPECT_EQ(in.dragStart, glm::vec2(400, 300));
    EXPECT_NEAR(in.joystick.x, 0.5f, 1e-5f);
    EXPECT_NEAR(in.joystick.y, 0.5f, 1e-5f);
    d.Handle(Mouse(SDL_MOUSEMOTION, 400 + 900, 300), kW, kH);
    EXPECT_NEAR(Read(d).joystick.x, 1.0f, 1e-5f) << "full tilt past the drag radius";
    d.Handle(Mouse(SDL_MOUSEBUTTONUP, 0, 0), kW, kH);
    in = Read(d);
    EXPECT_FALSE(in.dragging);
    EXPECT_EQ(in.joystick, glm::vec2(0));
}

TEST(InputDevicesTest, TheGamepadStickSteersPastItsDeadZoneWithForwardUp) {
    InputDevices d;
    // 3000 of 32767 is about 0.09 of the stick's travel. This x stays set during the second read,
    // which checks only y.
    d.Handle(StickAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000), kW, kH);
    EXPECT_EQ(Read(d).joystick, glm::vec2(0)) << "inside the dead zone";
    d.Handle(StickAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767), kW, kH);
    EXPECT_NEAR(Read(d).joystick.y, 1.0f, 1e-5f);
}

TEST(InputDevicesTest, ADragWinsOverKeys) {
    InputDevices d;
    d.Handle(KeyEvent(SDLK_w, true), kW, kH);
    d.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), kW, kH);
    d.Handle(Mouse(SDL_MOUSEMOTION, 100 + 90, 100), kW, kH);
    EXPECT_NEAR(Read(d).joystick.x, 1.0f, 1e-5f);
    // W is still held, so a y near 0 shows that the drag replaces the key push and is not added to
    // it.
    EXPECT_NEAR(Read(d).joystick.y, 0.0f, 1e-5f);
}

SDL_Event PadButton(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// Back goes back (the Android back key quits); Escape and a gamepad's start button pause instead.
TEST(InputDevicesTest, BackAndPausePressOnce) {
    SDL_Event repeat = KeyEvent(SDLK_ESCAPE, true);
    // SDL sets repeat on the key-downs it makes for a held key; if they counted, holding Escape
    // would pause again and again.
    repeat.key.repeat = 1;
    struct Case {
        const char* label;
        SDL_Event event;
        bool back, pause;
    };
    const Case cases[] = {{"Escape", KeyEvent(SDLK_ESCAPE, true), false, true},
                          {"Android back", KeyEvent(SDLK_AC_BACK, true), true, false},
                          {"gamepad back", PadButton(SDL_CONTROLLER_BUTTON_BACK), true, false},
                          {"gamepad start", PadButton(SDL_CONTROLLER_BUTTON_START), false, true},
                          {"Escape released", KeyEvent(SDLK_ESCAPE, false), false, false},
                          {"Escape held down (key repeat)", repeat, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        InputDevices d;
        d.Handle(c.event, kW, kH);
        const Input first = Read(d);
        EXPECT_EQ(first.backPressed, c.back);
        EXPECT_EQ(first.menu.pause, c.pause);
        const Input second = Read(d);
        EXPECT_FALSE(second.backPressed || second.menu.pause) << "one press, one report";
    }
}

TEST(InputDevicesTest, KeysPadAndPointerPressesReachTheMenuOnce) {
    struct Case {
        const char* label;
        SDL_Event event;
        bool Input::MenuPresses::*press;
    };
    const Case cases[] = {{"up arrow", KeyEvent(SDLK_UP, true), &Input::MenuPresses::up},
                          {"s", KeyEvent(SDLK_s, true), &Input::MenuPresses::down},
                          {"left arrow", KeyEvent(SDLK_LEFT, true), &Input::MenuPresses::left},
                          {"d-pad right", PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), &Input::MenuPresses::right},
                          {"Enter", KeyEvent(SDLK_RETURN, true), &Input::MenuPresses::confirm},
                          {"gamepad A", PadButton(SDL_CONTROLLER_BUTTON_A), &Input::MenuPresses::confirm},
                          {"left click", Mouse(SDL_MOUSEBUTTONDOWN, 100, 100), &Input::MenuPresses::click}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        InputDevices d;
        d.Handle(c.event, kW, kH);
        EXPECT_TRUE(Read(d).menu.*c.press);
        // Read starts from a new Input, so a true here would come from a press still kept in the
        // device.
        EXPECT_FALSE(Read(d).menu.*c.press) << "one press, one report";
    }
}

TEST(InputDevicesTest, AClickOrTouchIsReportedWhereItWentDownFromTheBottomLeft) {
    InputDevices mouse;
    mouse.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 150), kW, kH);
    // Mouse y is measured from the top: 600 - 150 = 450 from the bottom.
    EXPECT_EQ(Read(mouse).menu.clickPoint, glm::vec2(100, kH - 150));

    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    // Finger positions are fractions of the window: 0.25 of 800 is 200, and 0.5 of 600 is 300 from
    // either edge.
    touch.tfinger.x = 0.25f;
    touch.tfinger.y = 0.5f;
    InputDevices finger;
    finger.Handle(touch, kW, kH);
    const Input in = Read(finger);
    EXPECT_TRUE(in.menu.click);
    EXPECT_EQ(in.menu.clickPoint, glm::vec2(kW * 0.25f, kH * 0.5f));
}

}  // namespace
