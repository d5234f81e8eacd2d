#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/RandomWalker.h"
#include "tests/support/FighterBody.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LoadedLevel.h"

namespace {

using test::kFrame;

// The test arena with its six walkers, plus `extraAgents` more walkers and `bodies` loose balls.
class BenchArena {
  public:
    BenchArena(int extraAgents, int bodies) : level_(std::string(STICKBLAST_ASSET_DIR) + "/levels/test_arena.json", 7) {
        for (int i = 0; i < extraAgents; ++i) AddWalker(i);
        for (int i = 0; i < bodies; ++i) AddBall(i);
    }

    engine::Runtime& runtime() { return level_.runtime(); }
    engine::Scene& scene() { return level_.scene(); }
    engine::NavSurface& surface() { return *scene().FindByName("Arena")->GetComponent<engine::NavSurface>(); }

  private:
    // On a 6 x 4 grid of free floor between the walls.
    void AddWalker(int i) {
        engine::SceneObject& o = scene().CreateStagedObject("Bench walker " + std::to_string(i));
        o.transform().SetPosition(
            {-10.0f + 4.0f * static_cast<float>(i % 6), 0.0f, -11.0f + 7.3f * static_cast<float>(i / 6)});
        o.AddComponent<RandomWalker>().agent =
            test::FighterBody{.shape = test::FighterBody::Shape::Capsule, .walks = true}.AddTo(o).agent;
        scene().Commit(o);
    }
    // Balls dropped in a 10 x 10 grid; they settle on the floor and the walkers bump them.
    void AddBall(int i) {
        engine::SceneObject& o = scene().CreateObject("Ball " + std::to_string(i));
        o.SetLayer(engine::PhysicsLayers::Debris);
        o.transform().SetPosition({-11.0f + 2.4f * static_cast<float>(i % 10), 1.0f + 0.1f * static_cast<float>(i % 3),
                                   -11.5f + 2.5f * static_cast<float>(i / 10)});
        o.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        o.AddComponent<engine::RigidBody>().SetDrag(0.5f);
    }

    test::LoadedLevel level_;
};

// 30 walking agents and 100 dynamic bodies: one 60 Hz frame of the whole scene (physics, crowd and the few
// game components of the arena). Physics steps on five frames of six.
void BM_ArenaFrame30Agents100Bodies(benchmark::State& state) {
    BenchArena arena(24, 100);
    test::StepFrames(arena.runtime(), 120);  // balls settle, walkers set off
    for (auto _ : state) arena.runtime().Frame(kFrame);
}
BENCHMARK(BM_ArenaFrame30Agents100Bodies)->Unit(benchmark::kMicrosecond);

// One wall falls (or stands again) per iteration and the surface is rebuilt: only the tiles under it.
void BM_ArenaRebuildAfterWallFalls(benchmark::State& state) {
    BenchArena arena(0, 0);
    engine::SceneObject& wall = *arena.scene().FindByName("Wall centre");
    engine::NavSurface& surface = arena.surface();
    for (auto _ : state) {
        wall.SetActive(!wall.activeSelf());
        surface.Build();
    }
}
BENCHMARK(BM_ArenaRebuildAfterWallFalls)->Unit(benchmark::kMicrosecond);

// For comparison: every tile of the arena built from scratch.
void BM_ArenaFullBuild(benchmark::State& state) {
    BenchArena arena(0, 0);
    engine::NavGeometry geometry;
    arena.surface().Collect(geometry);
    engine::NavMesh mesh(arena.surface().MeshSettings());
    for (auto _ : state) benchmark::DoNotOptimize(mesh.Build(geometry));
    state.counters["tiles"] = mesh.tileCount();
}
BENCHMARK(BM_ArenaFullBuild)->Unit(benchmark::kMicrosecond);

// A ray from the west edge across the arena, past the centre wall's end, to the east edge.
void BM_ArenaRaycastAcross(benchmark::State& state) {
    BenchArena arena(24, 100);
    test::StepFrames(arena.runtime(), 60);
    auto* physics = arena.scene().system<engine::PhysicsSystem>();
    engine::RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            physics->Raycast({-13.5f, 1.2f, 12.0f}, {1.0f, 0.0f, 0.0f}, 40.0f, engine::PhysicsLayers::kAll, hit));
}
BENCHMARK(BM_ArenaRaycastAcross)->Unit(benchmark::kMicrosecond);

}  // namespace
