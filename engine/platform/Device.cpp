/*
 * Keeps two process-wide flags for others to read; nothing here acts on them, and a quit request
 * stays set until ClearQuit.
 */
#include "engine/platform/Device.h"

namespace engine {
namespace {

bool neverSleeps = false;
bool quit = false;

}  // namespace

void Device::SetScreenNeverSleeps(bool value) {
    neverSleeps = value;
}

bool Device::screenNeverSleeps() {
    return neverSleeps;
}

void Device::Quit() {
    quit = true;
}

bool Device::quitRequested() {
    return quit;
}

void Device::ClearQuit() {
    quit = false;
}

}  // namespace engine
