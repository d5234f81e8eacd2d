#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/InputDevices.h"

namespace engine {

struct Input;

// The game's window with its OpenGL 3.3 core context (SDL2): resizable or fullscreen, vertical sync on.
// Polling turns window events into input, and reports quitting, focus and size.
class Window {
  public:
    struct Settings {
        std::string title = "Stickblast";
        int width = 1280;  // [Limit: > 0] [Units: pixels]
        int height = 720;  // [Limit: > 0] [Units: pixels]
        bool fullscreen = false;
        bool visible = true;
    };
    struct Events {
        bool quit = false;            // window closed, or the back key / a gamepad's back button pressed
        std::optional<bool> focused;  // whether the window has focus after the last focus change, if any came
    };

    // Throws std::runtime_error with SDL's reason when no window or context can be made.
    explicit Window(const Settings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event, writes this frame's input and says what happened to the window.
    Events Poll(Input& input);
    void Swap();
    // Keeps the display from dimming or locking while the game asks for it.
    void KeepScreenAwake(bool awake);
    // The drawable size in pixels (may differ from the window size on high-density screens).
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void OpenControllers();
    void UpdateSize();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::vector<SDL_GameController*> controllers_;
    InputDevices devices_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
