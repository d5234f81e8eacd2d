/*
 * Times one damage raise on a bus of its own with 100 handlers. The runtime and scene only supply
 * the two objects passed as arguments, and no frame is run.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventManager.h"

namespace {

// Counts the damage it hears, like the lightest real handler.
struct DamageSink {
    int total = 0;
    void Heard(engine::SceneObject*, int dmg, engine::SceneObject*) { total += dmg; }
};

void BM_DamageTargetWith100Subscribers(benchmark::State& state) {
    EventManager bus;
    // Sized in full before subscribing, because growing the vector later would move the sinks away
    // from the addresses given to the bus.
    std::vector<DamageSink> sinks(100);
    for (DamageSink& s : sinks) bus.OnDamageTarget.Subscribe(&s, &DamageSink::Heard);
    engine::Runtime rt;
    engine::Scene scene(rt, "bench");
    engine::SceneObject* target = &scene.CreateObject("Bot");
    engine::SceneObject* owner = &scene.CreateObject("Player");
    for (auto _ : state) {
        bus.DamageTarget(target, 1, owner);
        // Makes the compiler treat the totals as read, so the additions are not optimised away.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sinks.front().total);
    // One item is one handler call, so 1,000 raises count as 100,000 items.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DamageTargetWith100Subscribers);

}  // namespace
