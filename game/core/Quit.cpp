/*
 * Checks the back press each frame and quits on it.
 */
#include "game/core/Quit.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"

void Quit::OnFrame() {
    if (scene().runtime().input().backPressed) engine::Device::Quit();
}
