/*
 * Opens the window and its OpenGL context, then drains SDL's event queue on each poll. An event
 * may change the window's own state first, then goes to the input devices, whose gathered state is
 * written out once the queue is empty. Setup runs in the order subsystems, context attributes,
 * window, context, and teardown runs backwards.
 */
#include "engine/platform/Window.h"

#include <stdexcept>

#include "engine/platform/Input.h"

namespace engine {

Window::Window(const Settings& s) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("window: cannot start the video system: ") + SDL_GetError());
    // SDL reads these attributes when the window and context are created, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // outlines seen through walls
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // With this hint Android's back button arrives as a key event instead of leaving the app at
    // once.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!s.visible) flags |= SDL_WINDOW_HIDDEN;
    window_ =
        SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!window_) {
        // The message is copied before the clean-up, whose SDL calls could replace it. The
        // destructor does not run when a constructor throws, so each failure path undoes the
        // earlier steps itself.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        throw std::runtime_error("window: cannot open a window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        throw std::runtime_error("window: no OpenGL 3.3 core context: " + why);
    }
    SDL_GL_SetSwapInterval(1);
    OpenControllers();
    UpdateSize();
}

Window::~Window() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void Window::OpenControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i))
            if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
}

void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

Window::Events Window::Poll(Input& input) {
    Events events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) events.quit = true;
        // For this event `which` is a device index, as SDL_GameControllerOpen expects. Opening a
        // pad that is already open raises SDL's reference count, so a handle listed twice is
        // rightly closed twice.
        if (e.type == SDL_CONTROLLERDEVICEADDED)
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events.focused = false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) events.focused = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        }
        // Runs after the size update, so an event following a resize is handled with the new
        // drawable size.
        devices_.Handle(e, width_, height_);
    }
    devices_.Fill(input);
    // Only the last focus change of the poll counts: lost and then regained gives false, as does
    // no change at all.
    input.focusLost = events.focused.has_value() && !*events.focused;
    if (input.backPressed) events.quit = true;
    return events;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::KeepScreenAwake(bool awake) {
    if (awake == (SDL_IsScreenSaverEnabled() == SDL_FALSE)) return;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace engine
