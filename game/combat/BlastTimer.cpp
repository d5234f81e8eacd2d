#include "game/combat/BlastTimer.h"

#include "engine/core/Time.h"

// Time within the clock's tolerance of zero counts as run out, so 0.1 s lands after six 1/60 s frames as
// the clock would say, whatever the float rounding.
bool BlastTimer::RunOut(float dt) {
    if (left_ > static_cast<float>(engine::Time::kTimeEpsilon)) {
        left_ -= dt;
        return false;
    }
    return true;
}
