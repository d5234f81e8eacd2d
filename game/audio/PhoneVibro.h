#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// Vibrates the phone for a time given in tenths of a second: time 1 asks for 100 ms.
class PhoneVibro : public engine::Component {
  public:
    void Vibrate(float time);
    // The milliseconds Vibrate(time) asks for: time × 100, cut to a whole number.
    static std::int64_t Milliseconds(float time);
};
