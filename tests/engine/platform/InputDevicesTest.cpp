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
    const std::vector<Case> cases = {{{SDLK_w}, {0, 1}},          {{SDLK_DOWN}, {0, -1}},
                                     {{SDLK_a, SDLK_UP}, {-1, 1}}, {{SDLK_RIGHT}, {1, 0}},
                                     {{SDLK_a, SDLK_d}, {0, 0}},   {{}, {0, 0}}};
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
    EXPECT_NEAR(Read(d).joystick.y, 0.0f, 1e-5f);
}

TEST(InputDevicesTest, EscapeAndBackPressOnce) {
    SDL_Event padBack{};
    padBack.type = SDL_CONTROLLERBUTTONDOWN;
    padBack.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    SDL_Event repeat = KeyEvent(SDLK_ESCAPE, true);
    repeat.key.repeat = 1;
    struct Case {
        const char* label;
        SDL_Event event;
        bool back;
    };
    const Case cases[] = {{"Escape", KeyEvent(SDLK_ESCAPE, true), true},
                          {"Android back", KeyEvent(SDLK_AC_BACK, true), true},
                          {"gamepad back", padBack, true},
                          {"Escape released", KeyEvent(SDLK_ESCAPE, false), false},
                          {"Escape held down (key repeat)", repeat, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        InputDevices d;
        d.Handle(c.event, kW, kH);
        EXPECT_EQ(Read(d).backPressed, c.back);
        EXPECT_FALSE(Read(d).backPressed) << "one press, one report";
    }
}

}  // namespace
