#pragma once

#include <cstdint>

namespace engine {

// The clocks a component reads. `time` is scaled time since the scene started; `deltaTime` the scaled time of
// the current frame; physics-step code uses `fixedDeltaTime`.
struct Time {
    static constexpr float kFixedStep = 0.02f;    // [Units: s]
    static constexpr int kMaxStepsPerFrame = 5;   // the rest of a backlog is dropped
    static constexpr double kMaxFrameTime = 0.1;  // a longer frame counts as this long [Units: s]
    // The length of every frame of a headless run: five frames in six take a physics step. [Units: s]
    static constexpr double kHeadlessFrame = 1.0 / 60.0;
    // Waits and delays set in float seconds count as due when within this of the clock. [Units: s]
    static constexpr double kTimeEpsilon = 1e-6;

    double time = 0.0;
    float deltaTime = 0.0f;
    float fixedDeltaTime = kFixedStep;
    float timeScale = 1.0f;
    std::uint64_t frameCount = 0;
    std::uint64_t physicsStepCount = 0;
};

}  // namespace engine
