#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "DetourCrowd.h"
#include "DetourNavMeshQuery.h"
#include "bench/ThreadTime.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "tests/support/FrameStepper.h"

namespace {

// The crowd advances by one headless frame per update.
constexpr float kStep = static_cast<float>(test::kFrame);

using bench::ThreadMicros;
using engine::NavBounds;
using engine::NavGeometry;

// A 40x40 arena with 30 walls 3 long, 0.5 thick and 2 high, alternately along x and z. The last wall
// crosses a tile corner, so its fall rebuilds four tiles.
class Arena {
  public:
    Arena() {
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 6; ++column) {
                if (row == 4 && column == 5) continue;
                const glm::vec3 centre{-15.0f + 6.0f * column, 1.0f, -14.0f + 7.0f * row};
                AddWall(centre, (row + column) % 2 == 0);
            }
        }
        const engine::NavMeshSettings settings = Settings();
        const float tile = settings.tileWorldSize();
        const float corner = settings.bounds.min.x + tile * std::round(-settings.bounds.min.x / tile);
        AddWall({corner, 1.0f, corner}, true);
    }

    static engine::NavMeshSettings Settings() {
        engine::NavMeshSettings settings;
        settings.bounds = {{-22.0f, -1.0f, -22.0f}, {22.0f, 4.0f, 22.0f}};
        return settings;
    }

    // The arena with every wall standing except `fallen` (-1 for none).
    NavGeometry Geometry(int fallen = -1) const {
        NavGeometry geometry;
        geometry.AddBox(NavBounds{{-20.0f, -0.5f, -20.0f}, {20.0f, 0.0f, 20.0f}});
        for (int i = 0; i < wallCount(); ++i) {
            if (i != fallen) geometry.AddBox(walls_[i], engine::NavArea::NotWalkable);
        }
        return geometry;
    }

    int wallCount() const { return static_cast<int>(walls_.size()); }
    const NavBounds& wall(int i) const { return walls_[i]; }

  private:
    void AddWall(const glm::vec3& centre, bool alongX) {
        walls_.push_back(
            NavBounds::Around(centre, alongX ? glm::vec3{1.5f, 1.0f, 0.25f} : glm::vec3{0.25f, 1.0f, 1.5f}));
    }

    std::vector<NavBounds> walls_;
};

void BM_NavFullBuild(benchmark::State& state) {
    const Arena arena;
    const NavGeometry geometry = arena.Geometry();
    engine::NavMesh mesh(Arena::Settings());
    for (auto _ : state) benchmark::DoNotOptimize(mesh.Build(geometry));
}
BENCHMARK(BM_NavFullBuild)->Unit(benchmark::kMillisecond);

// Each wall in turn falls and, on the next iteration, stands again; each time the tiles it touches are
// rebuilt. The counter "slowest_wall_us" is the mean time of the wall that costs most.
void BM_NavTileRebuildAfterWallFalls(benchmark::State& state) {
    const Arena arena;
    const NavGeometry standing = arena.Geometry();
    std::vector<NavGeometry> fallen;
    for (int i = 0; i < arena.wallCount(); ++i) fallen.push_back(arena.Geometry(i));
    engine::NavMesh mesh(Arena::Settings());
    mesh.Build(standing);
    std::vector<double> seconds(fallen.size()), runs(fallen.size());
    std::int64_t turn = 0;
    for (auto _ : state) {
        const int wall = static_cast<int>(turn / 2 % arena.wallCount());
        const NavGeometry& geometry = turn % 2 == 0 ? fallen[wall] : standing;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(mesh.RebuildTiles(geometry, arena.wall(wall)));
        seconds[wall] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        runs[wall] += 1.0;
        ++turn;
    }
    double slowest = 0.0;
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        if (runs[i] > 0.0) slowest = std::max(slowest, seconds[i] / runs[i]);
    }
    state.counters["slowest_wall_us"] = slowest * 1e6;
}
BENCHMARK(BM_NavTileRebuildAfterWallFalls)->Unit(benchmark::kMicrosecond);

// 30 agents roam the arena; each gets a new destination whenever it arrives.
void BM_NavCrowdUpdate30(benchmark::State& state) {
    const Arena arena;
    engine::NavMesh mesh(Arena::Settings());
    mesh.Build(arena.Geometry());
    engine::NavCrowd crowd(mesh);
    std::uint32_t seed = 12345;
    const auto randomPoint = [&seed] {
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 36.0f - 18.0f;
        };
        const float x = next();
        return glm::vec3{x, 0.0f, next()};
    };
    std::vector<int> agents;
    for (int i = 0; i < 30; ++i) {
        agents.push_back(*crowd.AddAgent(randomPoint(), {}));
        crowd.SetDestination(agents.back(), randomPoint());
    }
    for (auto _ : state) {
        crowd.Update(kStep);
        for (const int id : agents) {
            if (crowd.remainingDistance(id) == 0.0f) crowd.SetDestination(id, randomPoint());
        }
    }
}
BENCHMARK(BM_NavCrowdUpdate30)->Unit(benchmark::kMicrosecond);

// Points spread over the arena floor, the same sequence for every user.
class RandomPoints {
  public:
    glm::vec3 Next() {
        const float x = Coordinate();
        return {x, 0.0f, Coordinate()};
    }

  private:
    float Coordinate() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 36.0f - 18.0f;
    }
    std::uint32_t seed_ = 12345;
};

constexpr int kRoamers = 30, kWarmUpSteps = 120, kTimedSteps = 1200;

// CPU microseconds per step of 30 roaming agents through the engine's crowd.
double EngineCrowdMicros(engine::NavMesh& mesh) {
    engine::NavCrowd crowd(mesh);
    RandomPoints points;
    std::vector<int> agents;
    for (int i = 0; i < kRoamers; ++i) {
        agents.push_back(*crowd.AddAgent(points.Next(), {}));
        crowd.SetDestination(agents.back(), points.Next());
    }
    double start = 0.0;
    for (int step = 0; step < kWarmUpSteps + kTimedSteps; ++step) {
        if (step == kWarmUpSteps) start = ThreadMicros();
        crowd.Update(kStep);
        for (const int id : agents)
            if (crowd.remainingDistance(id) == 0.0f) crowd.SetDestination(id, points.Next());
    }
    return (ThreadMicros() - start) / kTimedSteps;
}

// What the engine's crowd does after each step, written out on DetourCrowd: an agent with three or more
// neighbours looks only a radius past the third nearest (5 to 12 radii) and samples at medium quality.
void AdaptToNeighbours(dtCrowd& crowd, int id, const dtCrowdAgentParams& sparse) {
    const dtCrowdAgent& agent = *crowd.getAgent(id);
    dtCrowdAgentParams params = sparse;
    if (agent.nneis >= 3) {
        const float radii = std::clamp(std::sqrt(agent.neis[2].dist) / sparse.radius + 1.0f, 5.0f, 12.0f);
        params.collisionQueryRange = sparse.radius * radii;
        params.obstacleAvoidanceType = 1;
    }
    if (params.collisionQueryRange != agent.params.collisionQueryRange ||
        params.obstacleAvoidanceType != agent.params.obstacleAvoidanceType)
        crowd.updateAgentParameters(id, &params);
}

// The same on DetourCrowd alone, with the engine's crowd and agent settings and its rule for dense crowds: a new
// goal once within 0.3.
double PlainCrowdMicros(engine::NavMesh& mesh) {
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), &dtFreeCrowd);
    crowd->init(64, 1.0f, &mesh.detour());
    const dtObstacleAvoidanceParams sparse{0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 33, 7, 2, 3};
    const dtObstacleAvoidanceParams crowded{0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 33, 5, 2, 2};
    crowd->setObstacleAvoidanceParams(0, &sparse);
    crowd->setObstacleAvoidanceParams(1, &crowded);
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = 6.0f;
    params.pathOptimizationRange = 15.0f;
    params.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    const float extents[3] = {5.0f, 5.0f, 5.0f};
    RandomPoints points;
    std::vector<glm::vec3> goals;
    const auto send = [&](int id) {
        const glm::vec3 goal = points.Next();
        float nearest[3];
        dtPolyRef ref = 0;
        crowd->getNavMeshQuery()->findNearestPoly(&goal.x, extents, crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(id, ref, nearest);
        goals[static_cast<std::size_t>(id)] = {nearest[0], nearest[1], nearest[2]};
    };
    goals.resize(kRoamers);
    for (int i = 0; i < kRoamers; ++i) {
        const glm::vec3 at = points.Next();
        send(crowd->addAgent(&at.x, &params));
    }
    double start = 0.0;
    for (int step = 0; step < kWarmUpSteps + kTimedSteps; ++step) {
        if (step == kWarmUpSteps) start = ThreadMicros();
        crowd->update(kStep, nullptr);
        for (int id = 0; id < kRoamers; ++id) {
            AdaptToNeighbours(*crowd, id, params);
            const float* p = crowd->getAgent(id)->npos;
            if (glm::distance(glm::vec3(p[0], p[1], p[2]), goals[static_cast<std::size_t>(id)]) < 0.3f) send(id);
        }
    }
    return (ThreadMicros() - start) / kTimedSteps;
}

// The engine's crowd against DetourCrowd alone on the same mesh, side by side in one run: "engineUs" and
// "plainUs" per step and "ratio" (engine over plain).
void BM_CrowdEngineOverPlainDetour(benchmark::State& state) {
    const Arena arena;
    engine::NavMesh mesh(Arena::Settings());
    mesh.Build(arena.Geometry());
    double engineUs = 0.0, plainUs = 0.0;
    for (auto _ : state) {
        engineUs += EngineCrowdMicros(mesh);
        plainUs += PlainCrowdMicros(mesh);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["engineUs"] = engineUs / n;
    state.counters["plainUs"] = plainUs / n;
    state.counters["ratio"] = engineUs / plainUs;
}
BENCHMARK(BM_CrowdEngineOverPlainDetour)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
