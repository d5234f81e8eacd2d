/*
 * Fetches the device's vibrator once and has it prepare itself.
 */
#include "game/audio/Vibration_init.h"

#include "engine/platform/Vibrator.h"

void Vibration_init::OnFirstFrame() {
    engine::Vibrator::Device().Prepare();
}
