#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "app/Autopilot.h"
#include "app/Game.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "game/combat/Bomb.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kBusiestLevel = "new_lvl_5";  // eight bots, walls, the live rating and kill feed

// The busiest level grown to 30 fighters: its own bots plus copies of the free-for-all bot on a ring, the
// match started by the autopilot's first push. Every fighter runs its movement and bomb brains.
class CrowdedMatch {
public:
    static constexpr int kFighters = 30;

    CrowdedMatch() {
        app::Game::RegisterComponents();
        game_.Install(runtime_);
        runtime_.LoadScene(kBusiestLevel);
        const engine::Template& bot = game_.assets().GetTemplate("BotFreeForAll");
        engine::Scene& scene = *runtime_.scene();
        const int present = static_cast<int>(scene.FindAllWithTag("Bot").size()) + 1;
        for (int i = present; i < kFighters; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kFighters;
            bot.Instantiate(scene, {10.0f * std::sin(a), 0.0f, 10.0f * std::cos(a)}, glm::quat(1, 0, 0, 0));
        }
    }

    // One frame with the autopilot at the stick, as in `sim --autoplay`.
    void Frame() {
        t_ += kFrame;
        runtime_.input().joystick = pilot_.Steer(*runtime_.scene(), t_);
        runtime_.Frame(kFrame);
    }
    // Tops the bombs in flight up to `count` with thrown ones, fuses lit, spread over the arena.
    void KeepBombsInAir(int count) {
        const engine::Template& bomb = game_.assets().GetTemplate("Bomb");
        for (int live = liveBombs(); live < count; ++live) {
            const float a = 2.3999632f * static_cast<float>(thrown_++);  // golden-angle spiral
            const float r = 2.0f + static_cast<float>(thrown_ % 9);
            Bomb& b = *bomb.Instantiate(*runtime_.scene(), {r * std::sin(a), 3.0f, r * std::cos(a)},
                                        glm::quat(1, 0, 0, 0)).GetComponent<Bomb>();
            b.FitilFire(3.0f);
            b.ThrowMe({std::cos(a), 0.0f, -std::sin(a)}, 250.0f, false);
        }
    }
    bool over() const { return runtime_.pendingScene().has_value() || runtime_.scene()->name() != kBusiestLevel; }
    int liveBombs() const {
        int live = 0;
        for (const engine::Component* c : runtime_.scene()->components())
            if (const auto* bomb = dynamic_cast<const Bomb*>(c); bomb && bomb->active() && !bomb->exploded()) ++live;
        return live;
    }
    double seconds() const { return t_; }

private:
    app::Game game_{STICKBLAST_ASSET_DIR};
    engine::Runtime runtime_{11};
    app::Autopilot pilot_;
    double t_ = 0.0;
    int thrown_ = 0;
};

// One 60 Hz frame of game logic, physics and navigation with 30 fighters fighting and 20 bombs in the air
// (theirs, topped up with thrown ones outside the timing). The match is set up afresh, also outside the
// timing, every kFramesPerMatch frames, before the crowd has thinned out much.
void BM_BusiestLevelFrame(benchmark::State& state) {
    constexpr int kWarmUp = 120, kFramesPerMatch = 300, kBombs = 20;
    std::unique_ptr<CrowdedMatch> match;
    int frames = 0;
    double bombs = 0.0;
    std::int64_t sampled = 0;
    for (auto _ : state) {
        if (!match || frames == kFramesPerMatch || match->over()) {
            state.PauseTiming();
            match = std::make_unique<CrowdedMatch>();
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
