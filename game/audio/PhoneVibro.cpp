/*
 * Converts a time to whole milliseconds for PhoneVIbrateCustom: 0.125 gives 12.5, cut to 12.
 */
#include "game/audio/PhoneVibro.h"

#include "game/audio/PhoneVIbrateCustom.h"

std::int64_t PhoneVibro::Milliseconds(float time) {
    return static_cast<std::int64_t>(time * 100.0f);
}

void PhoneVibro::Vibrate(float time) {
    PhoneVIbrateCustom::Vibrate(Milliseconds(time));
}
