/*
 * Turns a vibration request into one rumble of a game controller. Both request forms end in the
 * single-duration call, which asks for a controller first; the open handle is kept between
 * requests and replaced once its device is gone.
 */
#include "engine/platform/VibratorGamepad.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

VibratorGamepad::VibratorGamepad() {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) Log::Warning(std::string("gamepad vibration unavailable: ") + SDL_GetError());
}

VibratorGamepad::~VibratorGamepad() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

_SDL_GameController* VibratorGamepad::Controller() {
    if (!ready_) return nullptr;
    // An unplugged pad leaves a non-null handle behind, so attachment is tested too; a stale
    // handle is closed before the search for another.
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    return controller_;
}

void VibratorGamepad::Vibrate(std::int64_t milliseconds) {
    if (milliseconds <= 0) return;
    if (SDL_GameController* controller = Controller()) {
        // SDL takes a 32-bit duration. Limiting before the cast keeps a huge request from wrapping
        // round to a short one.
        const auto duration = static_cast<Uint32>(std::min<std::int64_t>(milliseconds, SDL_MAX_UINT32));
        SDL_GameControllerRumble(controller, kStrength, kStrength, duration);
    }
}

void VibratorGamepad::Vibrate(const std::vector<std::int64_t>& pattern, int /*repeat*/) {
    Vibrate(OnTime(pattern));
}

std::int64_t VibratorGamepad::OnTime(const std::vector<std::int64_t>& pattern) {
    std::int64_t on = 0;
    // {0, 100, 50, 200} gives 100 + 200 = 300; a negative entry adds nothing.
    for (std::size_t i = 1; i < pattern.size(); i += 2) on += std::max<std::int64_t>(pattern[i], 0);
    return on;
}

}  // namespace engine
