#include "tests/support/FrameStepper.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Runtime.h"

namespace test {

void StepFrames(engine::Runtime& runtime, long frames) {
    for (long i = 0; i < frames; ++i) runtime.Frame(kFrame);
}

void StepSeconds(engine::Runtime& runtime, double seconds) {
    StepFrames(runtime, std::lround(seconds / kFrame));
}

void StepPhysics(engine::Runtime& runtime, long steps) {
    const std::uint64_t target = runtime.time().physicsStepCount + static_cast<std::uint64_t>(steps);
    while (runtime.time().physicsStepCount < target) runtime.Frame(kFrame);
}

// Counted in whole frames, as StepSeconds counts them: summing frame lengths would drift and run one frame more.
bool StepUntil(engine::Runtime& runtime, double seconds, const std::function<bool()>& done) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) {
        runtime.Frame(kFrame);
        if (done()) return true;
    }
    return false;
}

}  // namespace test
