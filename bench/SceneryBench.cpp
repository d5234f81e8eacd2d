#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "bench/CombatLevel.h"
#include "bench/ThreadTime.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavSurface.h"
#include "game/combat/BrickManager.h"
#include "game/combat/Brick_8.h"
#include "game/combat/Door.h"
#include "game/combat/Explosive.h"
#include "game/combat/ExplosivesManager.h"
#include "game/combat/Wall.h"
#include "game/combat/WallManager.h"
#include "tests/support/FrameStepper.h"

namespace {

using bench::CombatLevel;
using bench::kFrame;
using bench::Median;
using bench::ThreadMicros;

// Timings of each wall's rebuilds, in microseconds of processor time: the median of them all, the median of
// the wall that costs most ("slowest_wall_us", the worst wall) and the single slowest rebuild.
void ReportSpread(benchmark::State& state, const std::vector<std::vector<double>>& perWall) {
    std::vector<double> all;
    double slowestWall = 0.0;
    for (const std::vector<double>& samples : perWall) {
        all.insert(all.end(), samples.begin(), samples.end());
        slowestWall = std::max(slowestWall, Median(samples));
    }
    if (all.empty()) return;
    state.counters["median_us"] = Median(all);
    state.counters["slowest_wall_us"] = slowestWall;
    state.counters["worst_sample_us"] = *std::max_element(all.begin(), all.end());
}

// Each wall of a shipped level falls in turn and the navigation surface is rebuilt (the tiles under it); the
// wall then stands again, outside the timing. The counters give the median and the worst single rebuild.
void BM_WallFallRebuild(benchmark::State& state, const std::string& level) {
    CombatLevel arena(0, level);
    engine::NavSurface* surface = arena.scene().FindByName("Arena")->GetComponent<engine::NavSurface>();
    std::vector<engine::SceneObject*> walls;
    for (const char* tag : {"Wall", "Wall_unbreakable", "Brick_8", "Door"})
        for (engine::SceneObject* wall : arena.scene().FindAllWithTag(tag)) walls.push_back(wall);
    std::vector<std::vector<double>> micros(walls.size());
    std::size_t turn = 0;
    for (auto _ : state) {
        const std::size_t index = turn++ % walls.size();
        engine::SceneObject& wall = *walls[index];
        wall.SetActive(false);
        const double start = ThreadMicros();
        surface->Build();
        micros[index].push_back(ThreadMicros() - start);
        state.PauseTiming();
        wall.SetActive(true);
        surface->Build();
        state.ResumeTiming();
    }
    state.counters["walls"] = static_cast<double>(walls.size());
    ReportSpread(state, micros);
}
BENCHMARK_CAPTURE(BM_WallFallRebuild, new_lvl_2, "new_lvl_2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WallFallRebuild, new_lvl_3, "new_lvl_3")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WallFallRebuild, new_lvl_5, "new_lvl_5")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WallFallRebuild, new_lvl_barrels, "new_lvl_barrels")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WallFallRebuild, new_lvl_bricks, "new_lvl_bricks")->Unit(benchmark::kMicrosecond);

// The busy frame grown by 100 breakable objects on a grid over the floor (60 walls, 20 brick blocks, 20
// barrels), with brick and barrel managers of their own: every third frame one of them is knocked down (20 a
// second), with the navigation rebuilds, the dust, the loose pieces and the barrel blasts that follow, while
// 30 fighters walk and 20 bombs fly. Once all have fallen the level is loaded afresh, outside the timing.
class BreakableLevel {
  public:
    static constexpr int kBreakables = 100;

    BreakableLevel() : level_(30, "new_lvl_3", [this](CombatLevel& l) { Furnish(l); }) {
        level_.runtime().input().joystick = {0.0f, 0.0f};
    }

    CombatLevel& level() { return level_; }
    bool allFallen() const { return next_ >= order_.size(); }

    // Knocks the next object down.
    void KnockNext() {
        if (allFallen()) return;
        engine::SceneObject& obj = *order_[next_++];
        if (Wall* wall = obj.GetComponent<Wall>()) wall->DestroyWall();
        if (Brick_8* brick = obj.GetComponent<Brick_8>()) brick->Destroy(obj.transform().position());
        if (Explosive* barrel = obj.GetComponent<Explosive>()) barrel->Damage();
    }

  private:
    void Furnish(CombatLevel& l) {
        engine::Scene& scene = l.scene();
        for (int k = 0; k < kBreakables; ++k) {
            const char* kind = k % 5 == 0 ? "ExplosiveBarrel" : k % 5 == 1 ? "BrickBlock" : "BreakableWall";
            const float y = k % 5 >= 2 ? 0.5f : 0.0f;
            const glm::vec3 at{-9.0f + 2.0f * static_cast<float>(k % 10), y, -9.0f + 2.0f * static_cast<float>(k / 10)};
            order_.push_back(&l.assets().GetTemplate(kind).Instantiate(scene, at, glm::quat(1, 0, 0, 0)));
        }
        // Knocked down in a fixed order that is spread over the arena.
        for (std::size_t i = 0; i < order_.size(); ++i) std::swap(order_[i], order_[(i * 37) % order_.size()]);
        engine::SceneObject& managers = scene.CreateStagedObject("Bench scenery");
        managers.AddComponent<BrickManager>().explosionRaduis = 5.0f;
        managers.AddComponent<ExplosivesManager>();
        scene.Commit(managers);
    }

    std::vector<engine::SceneObject*> order_;
    std::size_t next_ = 0;
    CombatLevel level_;
};

void BM_Frame100Breakables20FallPerSecond(benchmark::State& state) {
    auto arena = std::make_unique<BreakableLevel>();
    std::array<Bomb*, 20> bombs{};
    const auto refill = [&] {
        for (std::size_t i = 0; i < bombs.size(); ++i)
            if (!bombs[i] || bombs[i]->exploded() || !bombs[i]->object().activeInHierarchy())
                bombs[i] =
                    &arena->level().Throw({-9.0f + static_cast<float>(i), 4.0f, -9.0f + 0.5f * static_cast<float>(i)});
    };
    refill();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 3 == 0) arena->KnockNext();
        const engine::Scene* playing = &arena->level().scene();
        arena->level().runtime().Frame(kFrame);
        state.PauseTiming();
        if (&arena->level().scene() != playing) {
            state.SkipWithError("the match ended and the level was replaced");
            break;
        }
        if (arena->allFallen()) {
            // The last pieces settle and sink before the level is replaced.
            test::StepFrames(arena->level().runtime(), 300);
            arena = std::make_unique<BreakableLevel>();
            bombs = {};
        }
        refill();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Frame100Breakables20FallPerSecond)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One frame of the bricks-and-doors level before anything breaks, and the same level once every brick block
// and door has burst and its pieces have settled and sunk away: the two should cost the same.
void BM_BricksLevelFrame(benchmark::State& state, bool broken) {
    bench::CombatLevel level(0, "new_lvl_bricks");
    if (broken) {
        for (engine::SceneObject* obj : level.scene().FindAllWithTag("Brick_8"))
            obj->GetComponent<Brick_8>()->Destroy(obj->transform().position() + glm::vec3{0.0f, 0.0f, -1.0f});
        for (engine::SceneObject* obj : level.scene().FindAllWithTag("Door"))
            obj->GetComponent<Door>()->DestroyMe(obj->transform().position() + glm::vec3{0.0f, 0.0f, -1.0f});
        test::StepSeconds(level.runtime(), 8.0);
    }
    for (auto _ : state) level.runtime().Frame(kFrame);
}
BENCHMARK_CAPTURE(BM_BricksLevelFrame, intact, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BricksLevelFrame, after_the_debris_sank, true)->Unit(benchmark::kMicrosecond);

}  // namespace
