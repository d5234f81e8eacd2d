#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/ListedLevels.h"
#include "tests/support/LoadedLevel.h"

namespace {

// Whether a ray straight down from above the floor's top meets the floor's layer near the top.
bool FloorUnder(engine::Scene& scene, const engine::SceneObject& floor, float x, float z, float top) {
    engine::RaycastHit hit;
    const std::uint32_t layer = 1u << floor.layer();
    return engine::PhysicsSystem::Install(scene).Raycast({x, top + 2.0f, z}, {0.0f, -1.0f, 0.0f}, 2.5f, layer, hit);
}

// A round floor (a drawn "cylinder", radius 0.5 at scale 1) holds fighters up to its drawn rim and drops them
// past it, all the way round: no invisible floor beyond the edge, no hole inside it.
TEST(RoundArenaFloorTest, EveryShippedRoundFloorEndsAtItsDrawnRim) {
    int round = 0;
    for (const std::string& name : test::ListedLevels()) {
        test::LoadedLevel level(name);
        engine::Scene& scene = level.scene();
        test::StepFrames(level.runtime(), 1);
        for (const engine::SceneObject* floor : scene.FindAllWithTag("Floor")) {
            const auto* drawn = floor->GetComponent<engine::MeshRenderer>();
            if (!drawn || drawn->mesh() != "cylinder") continue;
            ++round;
            const glm::vec3 centre = floor->transform().position();
            const glm::vec3 scale = floor->transform().localScale();
            const float rim = 0.5f * scale.x, top = centre.y + scale.y;
            for (int step = 0; step < 48; ++step) {
                const float a = glm::two_pi<float>() * static_cast<float>(step) / 48.0f;
                const float sx = std::sin(a), cz = std::cos(a);
                SCOPED_TRACE(name + " at " + std::to_string(step * 7.5) + " degrees");
                EXPECT_TRUE(FloorUnder(scene, *floor, centre.x + sx * (rim - 0.3f), centre.z + cz * (rim - 0.3f), top));
                EXPECT_FALSE(
                    FloorUnder(scene, *floor, centre.x + sx * (rim + 0.3f), centre.z + cz * (rim + 0.3f), top));
            }
        }
    }
    EXPECT_GT(round, 0) << "no listed level has a round floor";
}

}  // namespace
