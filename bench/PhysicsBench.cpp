#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/PhysicsArena.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::PhysicsLayers;
using engine::SceneObject;

// One 60 Hz frame (a physics step on five frames of six) of 100 moving bodies in the arena.
void BM_PhysicsFrame100Bodies(benchmark::State& state) {
    PhysicsArena arena(100, state.range(0) != 0);
    for (int i = 0; i < 120; ++i) arena.Frame();
    for (auto _ : state) arena.Frame();
}
BENCHMARK(BM_PhysicsFrame100Bodies)->ArgName("volumes")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A ray at fighter height across the whole arena, through the moving bodies, until it meets a wall.
void BM_RaycastAcrossArena(benchmark::State& state) {
    PhysicsArena arena(100, true);
    for (int i = 0; i < 120; ++i) arena.Frame();
    engine::RaycastHit hit;
    float z = -18.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            arena.physics().Raycast({-19.0f, 0.5f, z}, {1.0f, 0.0f, 0.0f}, 40.0f, PhysicsLayers::kAll, hit));
        z = z > 18.0f ? -18.0f : z + 0.37f;
    }
}
BENCHMARK(BM_RaycastAcrossArena)->Unit(benchmark::kMicrosecond);

}  // namespace
