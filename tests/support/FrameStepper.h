#pragma once

#include <functional>

#include "engine/core/Time.h"

namespace engine {
class Runtime;
}

namespace test {

// Tests and benchmarks run frames of the headless simulator's length, so what they see is what `sim` sees.
inline constexpr double kFrame = engine::Time::kHeadlessFrame;

// Runs `frames` whole frames.
void StepFrames(engine::Runtime& runtime, long frames);
// Runs the whole frames nearest to `seconds` (0.5 s is 30 frames).
void StepSeconds(engine::Runtime& runtime, double seconds);
// Runs frames until `steps` more physics steps have run (a frame in six has none).
void StepPhysics(engine::Runtime& runtime, long steps);
// Runs frames until `done` holds after one, at most the whole frames nearest to `seconds`; true if it held.
bool StepUntil(engine::Runtime& runtime, double seconds, const std::function<bool()>& done);

}  // namespace test
