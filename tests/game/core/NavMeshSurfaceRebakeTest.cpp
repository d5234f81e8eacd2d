/*
 * Loads a small arena through the scene fixture and counts how often its navigation surface is
 * rebuilt, and when. The tests raise the rebake event on the bus, step frames and compare the
 * surface's build count around each frame. Together they pin down two rules: a rebuild follows the
 * start of the scene, and requests close together merge into one rebuild timed from the last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/RegisterNavComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "game/core/EventManager.h"
#include "game/core/RegisterCore.h"
#include "tests/support/SceneFixture.h"

namespace {

// A floor with two walls; the surface is rebuilt by NavMeshSurfaceRebake.
constexpr const char* kScene = R"({"objects": [
  {"name": "Managers", "components": [{"type": "EventManager"}]},
  {"name": "Arena", "components": [
    {"type": "NavSurface", "size": [24, 8, 24], "walkableLayers": 2},
    {"type": "NavMeshSurfaceRebake", "surface": "@root/Arena:NavSurface"}]},
  {"name": "Floor", "layer": 1, "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"name": "Wall A", "layer": 2, "position": [-4, 1, 0], "components": [{"type": "BoxCollider", "size": [4, 2, 1]}]},
  {"name": "Wall B", "layer": 2, "position": [4, 1, 0], "components": [{"type": "BoxCollider", "size": [4, 2, 1]}]}
]})";

class NavMeshSurfaceRebakeTest : public ::testing::Test {
  protected:
    // The scene text names its components by type string, so the types are registered and the
    // system installer is handed over before the load.
    void SetUp() override {
        engine::RegisterPhysicsComponents();
        engine::RegisterNavComponents();
        RegisterCoreComponents();
        fixture.SetSceneSetup([](engine::Scene& scene) {
            engine::NavSystem::Install(scene);
            engine::PhysicsSystem::Install(scene);
        });
        fixture.Load(kScene);
        surface = &fixture.Get<engine::NavSurface>("Arena");
    }
    // Runs `seconds` of frames and returns the scene times of the builds that ran meanwhile.
    std::vector<double> BuildTimes(double seconds) {
        std::vector<double> times;
        // The small margin keeps rounding error in the summed t from adding an extra frame when
        // seconds is a whole number of frames.
        for (double t = 0.0; t < seconds - 1e-9; t += test::kFrame) {
            const int before = surface->buildCount();
            fixture.Step(test::kFrame);
            if (surface->buildCount() != before) times.push_back(fixture.runtime().time().time);
        }
        return times;
    }
    void BreakWall(const char* name) {
        fixture.Find(name).SetActive(false);
        EventManager::Instance()->RebakeNavMesh();
    }

    test::SceneFixture fixture;
    engine::NavSurface* surface = nullptr;
};

TEST_F(NavMeshSurfaceRebakeTest, RebuildsOnceATenthOfASecondAfterTheSceneStarts) {
    EXPECT_EQ(surface->buildCount(), 1);  // built as the scene loaded
    const std::vector<double> times = BuildTimes(1.0);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_GE(times[0], 0.1);
    EXPECT_LE(times[0], 0.17);
}

TEST_F(NavMeshSurfaceRebakeTest, TwoWallsFallingFiveHundredthsApartCauseOneRebuildATenthAfterTheSecond) {
    // Lets the rebuild that follows the scene start pass, so that it is not counted with the ones
    // the walls cause.
    BuildTimes(1.0);
    BreakWall("Wall A");
    BuildTimes(0.05);
    BreakWall("Wall B");
    // Breaking a wall steps no frame, so this is the scene time of the second request.
    const double second = fixture.runtime().time().time;
    const std::vector<double> times = BuildTimes(1.0);
    ASSERT_EQ(times.size(), 1u);
    // A rebuild timed from Wall A would come about 0.05 after the second request and fail this
    // lower bound.
    EXPECT_GE(times[0] - second, 0.1);
    EXPECT_LE(times[0] - second, 0.17);
}

}  // namespace
