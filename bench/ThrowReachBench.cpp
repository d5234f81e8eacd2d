#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>

#include "game/combat/ThrowReach.h"

namespace {

// Solving one aimed throw (the power for a distance), as every bot throw and every automatic throw does once.
void BM_AimedThrowSpeed(benchmark::State& state) {
    const glm::vec3 level{1.0f, 0.0f, 0.0f};
    float distance = 1.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ThrowReach::SpeedFor(level, distance, 0.75f));
        distance = distance > 6.0f ? 1.0f : distance + 0.37f;
    }
}
BENCHMARK(BM_AimedThrowSpeed)->Unit(benchmark::kMicrosecond);

}  // namespace
