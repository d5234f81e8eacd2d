/*
 * Forwards single and patterned vibration requests to the device's vibrator, which is fetched on
 * each call and not kept.
 */
#include "game/audio/PhoneVIbrateCustom.h"

#include "engine/platform/Vibrator.h"

engine::Vibrator& PhoneVIbrateCustom::Vibrator() {
    return engine::Vibrator::Device();
}

void PhoneVIbrateCustom::Vibrate(std::int64_t milliseconds) {
    Vibrator().Vibrate(milliseconds);
}

void PhoneVIbrateCustom::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    Vibrator().Vibrate(pattern, repeat);
}
