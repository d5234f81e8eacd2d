#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "app/Game.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "game/bots/Bot_manager.h"
#include "game/combat/Bomb.h"
#include "game/combat/Hitpoints.h"
#include "game/combat/PushReciever.h"
#include "game/core/RandomWalker.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMaxLifeFrames = 600;

// The shipped third level, with the match not started (the player stands idle), plus `fighters` walking
// enemy fighters with hit points and knockback.
class CombatLevel {
  public:
    explicit CombatLevel(int fighters) : game_(STICKBLAST_ASSET_DIR) {
        app::Game::RegisterComponents();
        game_.Install(runtime_);
        runtime_.LoadScene("new_lvl_3");
        for (int i = 0; i < fighters; ++i) AddFighter(i);
        // The idle player stands in a corner, out of the way of the bombs the benchmarks throw.
        if (engine::SceneObject* player = scene().FindWithTag("Player"))
            player->transform().SetPosition({-10.0f, 0.0f, 10.0f});
        for (int i = 0; i < 60; ++i) runtime_.Frame(kFrame);
    }

    engine::Runtime& runtime() { return runtime_; }
    engine::Scene& scene() { return *runtime_.scene(); }
    const engine::Template& bomb() { return game_.assets().GetTemplate("Bomb"); }

    // A bomb thrown by no one from `at`, towards +z, with its fuse burning.
    Bomb& Throw(const glm::vec3& at) {
        Bomb& b = *bomb().Instantiate(scene(), at, glm::quat(1, 0, 0, 0)).GetComponent<Bomb>();
        b.FitilFire(3.0f);
        b.ThrowMe({0.3f, 0.0f, 1.0f}, 300.0f, false);
        return b;
    }

  private:
    // On a 6 x 5 grid over the floor, each pushed about and hurt by the blasts but never dying.
    void AddFighter(int i) {
        engine::SceneObject& o = scene().CreateStagedObject("Fighter " + std::to_string(i));
        o.SetTag("Bot");
        o.SetLayer(engine::PhysicsLayers::Fighter);
        o.transform().SetPosition(
            {-8.0f + 3.2f * static_cast<float>(i % 6), 0.0f, -8.0f + 3.6f * static_cast<float>(i / 6)});
        auto& body = o.AddComponent<engine::RigidBody>();
        body.SetFreezeRotation(glm::bvec3(true));
        auto& capsule = o.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.8f);
        capsule.SetCenter({0.0f, 0.9f, 0.0f});
        auto& agent = o.AddComponent<engine::NavAgent>();
        agent.SetRadius(0.4f);
        o.AddComponent<RandomWalker>().agent = &agent;
        auto& points = o.AddComponent<Hitpoints>();
        points.main = &o;
        points.hp = 1000000;
        auto& push = o.AddComponent<PushReciever>();
        push.main = &o;
        push.rb = &body;
        push.agent = &agent;
        push.hps = &points;
        scene().Commit(o);
        Bot_manager::Instance()->botTeamsDict.emplace_back(&o, BotsTeam::Enemies);
    }

    app::Game game_;
    engine::Runtime runtime_{7};
};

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
