#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

// A 40 x 40 walled arena with 16 wall pieces inside, and `bodies` dynamic bodies spread over it: a third
// fighters (capsules), a third bombs (spheres), a third bricks (boxes). With `volumes`, each fighter carries
// a trigger sphere of radius 3 as a child, like a bot's bomb range.
class Arena {
public:
    Arena(int bodies, bool volumes) {
        scene_ = &runtime_.AdoptScene(std::make_unique<engine::Scene>(runtime_, "bench"));
        physics_ = &engine::PhysicsSystem::Install(*scene_);
        Static("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}, PhysicsLayers::Floor);
        for (float side : {-20.0f, 20.0f}) {
            Static("Wall", {side, 1.0f, 0.0f}, {1.0f, 2.0f, 40.0f}, PhysicsLayers::Wall);
            Static("Wall", {0.0f, 1.0f, side}, {40.0f, 2.0f, 1.0f}, PhysicsLayers::Wall);
        }
        for (int i = 0; i < 16; ++i)
            Static("Piece",
                   {-15.0f + 10.0f * static_cast<float>(i % 4), 1.0f,
                    -15.0f + 10.0f * static_cast<float>(i / 4)},
                   {3.0f, 2.0f, 0.5f}, PhysicsLayers::Wall);
        for (int i = 0; i < bodies; ++i) Dynamic(i, volumes);
    }

    // Kicks one body each frame so the arena keeps moving, then runs the frame.
    void Frame() {
        engine::RigidBody& body = *bodies_[next_++ % bodies_.size()];
        body.SetVelocity({runtime_.random().Range(-4.0f, 4.0f), 2.0f, runtime_.random().Range(-4.0f, 4.0f)});
        runtime_.Frame(1.0 / 60.0);
    }
    engine::PhysicsSystem& physics() { return *physics_; }

private:
    void Static(const char* name, const glm::vec3& position, const glm::vec3& size, int layer) {
        SceneObject& o = scene_->CreateObject(name);
        o.transform().SetPosition(position);
        o.SetLayer(layer);
        o.AddComponent<engine::BoxCollider>().SetSize(size);
    }
    void Dynamic(int i, bool volumes) {
        SceneObject& o = scene_->CreateObject("Body");
        // Spread over the arena on a grid of 4 units, one row above the other every hundred bodies.
        o.transform().SetPosition({-18.0f + 4.0f * static_cast<float>(i % 10),
                                   1.0f + 2.0f * static_cast<float>(i / 100),
                                   -18.0f + 4.0f * static_cast<float>(i / 10 % 10)});
        switch (i % 3) {
            case 0: {
                o.SetLayer(PhysicsLayers::Fighter);
                o.AddComponent<engine::CapsuleCollider>().SetHeight(1.2f);
                if (volumes) {
                    SceneObject& range = scene_->CreateObject("Range", &o);
                    range.SetLayer(PhysicsLayers::Trigger);
                    auto& sphere = range.AddComponent<engine::SphereCollider>();
                    sphere.SetRadius(3.0f);
                    sphere.SetIsTrigger(true);
                }
                break;
            }
            case 1:
                o.SetLayer(PhysicsLayers::Bomb);
                o.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
                break;
            default:
                o.SetLayer(PhysicsLayers::Debris);
                o.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.6f));
                break;
        }
        auto& body = o.AddComponent<engine::RigidBody>();
        if (i % 3 == 0) body.SetFreezeRotation({true, false, true});
        bodies_.push_back(&body);
    }

    engine::Runtime runtime_{7};
    engine::Scene* scene_ = nullptr;
    engine::PhysicsSystem* physics_ = nullptr;
    std::vector<engine::RigidBody*> bodies_;
    std::size_t next_ = 0;
};

// One 60 Hz frame (a physics step on five frames of six) of 100 moving bodies in the arena.
void BM_PhysicsFrame100Bodies(benchmark::State& state) {
    Arena arena(100, state.range(0) != 0);
    for (int i = 0; i < 120; ++i) arena.Frame();
    for (auto _ : state) arena.Frame();
}
BENCHMARK(BM_PhysicsFrame100Bodies)->ArgName("volumes")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A ray at fighter height across the whole arena, through the moving bodies, until it meets a wall.
void BM_RaycastAcrossArena(benchmark::State& state) {
    Arena arena(100, true);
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
