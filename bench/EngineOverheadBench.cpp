#include <benchmark/benchmark.h>

#include "bench/PhysicsArena.h"
#include "bench/PlainBulletArena.h"
#include "bench/ThreadTime.h"

namespace {

using bench::ThreadMicros;

constexpr int kWarmUp = 120, kFrames = 600;

// CPU microseconds per frame over kFrames frames after a warm-up.
template <class Arena>
double FrameMicros(Arena& arena) {
    for (int i = 0; i < kWarmUp; ++i) arena.Frame();
    const double start = ThreadMicros();
    for (int i = 0; i < kFrames; ++i) arena.Frame();
    return (ThreadMicros() - start) / kFrames;
}

// The same 100-body arena through the engine and on Bullet alone, side by side in one run:
// "engineUs", "plainUs" per 60 Hz frame and "ratio" (engine over plain).
void BM_PhysicsEngineOverPlainBullet(benchmark::State& state) {
    double engine = 0.0, plain = 0.0;
    for (auto _ : state) {
        PhysicsArena withEngine(100, false);
        PlainBulletArena alone(100);
        engine += FrameMicros(withEngine);
        plain += FrameMicros(alone);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["engineUs"] = engine / n;
    state.counters["plainUs"] = plain / n;
    state.counters["ratio"] = engine / plain;
}
BENCHMARK(BM_PhysicsEngineOverPlainBullet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
