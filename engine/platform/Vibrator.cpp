/*
 * Keeps the installed vibrator and the on/off switch in one slot for the whole process. Device()
 * chooses anew at each call, so a reference a caller holds on to does not follow later changes.
 */
#include "engine/platform/Vibrator.h"

namespace engine {
namespace {

// Where requests go when nothing can vibrate or vibration is off.
class SilentVibrator final : public Vibrator {
  public:
    void Vibrate(std::int64_t) override {}
    void Vibrate(const std::vector<std::int64_t>&, int) override {}
};

struct VibratorSlot {
    Vibrator* installed = nullptr;
    bool enabled = true;
};

VibratorSlot& Slot() {
    // Built on first use, so static initialisers elsewhere can already call Install().
    static VibratorSlot slot;
    return slot;
}

}  // namespace

Vibrator& Vibrator::Device() {
    static SilentVibrator silent;
    const VibratorSlot& slot = Slot();
    return slot.enabled && slot.installed ? *slot.installed : silent;
}

void Vibrator::Install(Vibrator* vibrator) {
    Slot().installed = vibrator;
}

void Vibrator::SetEnabled(bool enabled) {
    Slot().enabled = enabled;
}

bool Vibrator::enabled() {
    return Slot().enabled;
}

}  // namespace engine
