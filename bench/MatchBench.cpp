#include <benchmark/benchmark.h>

#include <memory>

#include "app/Autopilot.h"
#include "app/Game.h"
#include "bench/CrowdedMatch.h"
#include "engine/core/Runtime.h"
#include "tests/support/FrameStepper.h"

namespace {

using test::kFrame;

// One 60 Hz frame of game logic, physics and navigation with 30 fighters fighting and 20 bombs in the air
// (theirs, topped up with thrown ones outside the timing). The match is set up afresh, also outside the
// timing, every kFramesPerMatch frames, before the crowd has thinned out much.
void BM_BusiestLevelFrame(benchmark::State& state) {
    constexpr int kFighters = 30, kWarmUp = 120, kFramesPerMatch = 300, kBombs = 20;
    std::unique_ptr<CrowdedMatch> match;
    int frames = 0;
    double bombs = 0.0;
    std::int64_t sampled = 0;
    for (auto _ : state) {
        if (!match || frames == kFramesPerMatch || match->over()) {
            state.PauseTiming();
            match = std::make_unique<CrowdedMatch>(kFighters);
            for (int i = 0; i < kWarmUp; ++i) match->Frame();
            frames = 0;
            state.ResumeTiming();
        }
        match->Frame();
        ++frames;
        state.PauseTiming();
        if (frames % 30 == 0) {
            bombs += match->liveBombs();
            ++sampled;
        }
        match->KeepBombsInAir(kBombs);
        state.ResumeTiming();
    }
    state.counters["bombsInAir"] = sampled ? bombs / static_cast<double>(sampled) : 0.0;
}
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond);

// A whole headless match on a shipped level, load included, played by the autopilot until the next level is
// asked for. "xRealTime" is simulated seconds per second of wall time.
void BM_WholeMatch(benchmark::State& state, const char* level) {
    app::Game::RegisterComponents();
    app::Game game(STICKBLAST_ASSET_DIR);
    const app::Autopilot pilot;
    double simulated = 0.0;
    for (auto _ : state) {
        engine::Runtime runtime(3);
        game.Install(runtime);
        runtime.LoadScene(level);
        double t = 0.0;
        while (!runtime.pendingScene() && t < 300.0) {
            t += kFrame;
            runtime.input().joystick = pilot.Steer(*runtime.scene(), t);
            runtime.Frame(kFrame);
        }
        simulated += t;
    }
    state.counters["simSeconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["xRealTime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_WholeMatch, new_lvl_2, "new_lvl_2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeMatch, new_lvl_5, "new_lvl_5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeMatch, new_lvl_charges, "new_lvl_charges")->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_CAPTURE(BM_WholeMatch, child_lvl_2, "child_lvl_2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeMatch, boss_lvl_2, "boss_lvl_2")->Unit(benchmark::kMillisecond);
