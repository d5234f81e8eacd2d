#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench/CombatLevel.h"
#include "engine/core/SceneObject.h"
#include "game/combat/Bomb.h"

namespace {

using bench::CombatLevel;
using bench::kFrame;

constexpr int kMaxLifeFrames = 600;

// One bomb from making to explosion: instantiated in the air, its fuse routine, the flight under physics, the
// floor contact, the blast and the explosion's effects; the level's own frames included. Spent bombs stay in
// the scene as in a match (hidden, their effects detached), so the level is loaded afresh every
// kBombsPerMatch bombs, outside the timing.
void BM_BombLife(benchmark::State& state) {
    constexpr int kBombsPerMatch = 50;
    auto level = std::make_unique<CombatLevel>(0);
    int frames = 0, made = 0;
    for (auto _ : state) {
        if (++made % kBombsPerMatch == 0) {
            state.PauseTiming();
            level = std::make_unique<CombatLevel>(0);
            state.ResumeTiming();
        }
        Bomb& bomb = level->Throw({0.0f, 2.0f, -6.0f});
        int life = 0;
        while (!bomb.exploded() && life++ < kMaxLifeFrames) level->runtime().Frame(kFrame);
        frames = life;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_BombLife)->Unit(benchmark::kMicrosecond);

// For comparison: one frame of the same level with no bomb.
void BM_IdleLevelFrame(benchmark::State& state) {
    CombatLevel level(0);
    for (auto _ : state) level.runtime().Frame(kFrame);
}
BENCHMARK(BM_IdleLevelFrame)->Unit(benchmark::kMicrosecond);

// The busy frame: 30 fighters walking and 20 bombs in flight or going off over the level. A bomb that has
// exploded (or fell into the water) is replaced by a fresh one before the next frame, outside the timing.
void BM_Frame20Bombs30Fighters(benchmark::State& state) {
    CombatLevel level(30);
    level.runtime().input().joystick = {0.0f, 0.0f};
    std::array<Bomb*, 20> bombs{};
    const auto refill = [&] {
        for (std::size_t i = 0; i < bombs.size(); ++i)
            if (!bombs[i] || bombs[i]->exploded() || !bombs[i]->object().activeInHierarchy())
                bombs[i] = &level.Throw({-9.0f + static_cast<float>(i), 4.0f, -9.0f + 0.5f * static_cast<float>(i)});
    };
    refill();
    const engine::Scene* playing = &level.scene();
    for (auto _ : state) {
        level.runtime().Frame(kFrame);
        state.PauseTiming();
        // A blast that kills the idle player ends the match and the next level replaces this one.
        if (&level.scene() != playing) {
            state.SkipWithError("the match ended and the level was replaced");
            break;
        }
        refill();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Frame20Bombs30Fighters)->Unit(benchmark::kMicrosecond);

}  // namespace
