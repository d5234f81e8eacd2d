#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>
#include <vector>

#include "engine/render/ShadowBands.h"

namespace {

const glm::vec3 kMin(-0.5f), kMax(0.5f);  // the unit box mesh

// A 26 x 1 x 26 floor with its top at y = 0, seen from 20 units above its middle by a camera looking straight
// down with a 60-degree view (tan view 0.577 at the corners, tan 30 * sqrt 2 = 0.816), lit at 45 degrees.
class ShadowBandsTest : public ::testing::Test {
  protected:
    static glm::mat4 Floor() { return glm::scale(glm::translate(glm::mat4(1.0f), {0, -0.5f, 0}), {26, 1, 26}); }
    static glm::mat4 Camera(const glm::vec3& eye, const glm::vec3& at, const glm::vec3& up = {0, 0, 1}) {
        return glm::perspective(glm::radians(60.0f), 1.0f, 0.5f, 100.0f) * glm::lookAt(eye, at, up);
    }
    void Begin(float lowestSeen, const glm::mat4& camera = Camera({0, 20, 0}, {0, 0, 0})) {
        bands.Begin(camera, glm::normalize(glm::vec3(1, -1, 0)), lowestSeen);
    }
    const std::vector<engine::DrawList::Instance>& For(const glm::mat4& model) {
        instances = {{model, glm::vec4(1), glm::vec4(0, 0, 1, 1)}};
        return bands.For(instances, kMin, kMax, 10.0f);
    }
    // Whether a point of the world lies in one of the drawn boxes.
    static bool Covered(const std::vector<engine::DrawList::Instance>& drawn, const glm::vec3& p) {
        for (const engine::DrawList::Instance& i : drawn) {
            const glm::vec3 local(glm::inverse(i.model) * glm::vec4(p, 1.0f));
            if (glm::all(glm::lessThanEqual(glm::abs(local), glm::vec3(0.5f + 1e-4f)))) return true;
        }
        return false;
    }

    engine::ShadowBands bands;
    std::vector<engine::DrawList::Instance> instances;
};

TEST_F(ShadowBandsTest, AFloorOverWaterCastsAlongItsEdgesByTheReachOfWhatIsSeenBelowIt) {
    Begin(-1.2f);
    const auto& drawn = For(Floor());
    ASSERT_EQ(drawn.size(), 4u);
    // 1.2 below the top, tan light 1 plus the corners' tan view: 2.18 units, and the margin.
    const float band = 1.2f * (1.0f + std::sqrt(2.0f) * std::tan(glm::radians(30.0f))) + engine::ShadowBands::kMargin;
    // A point on each edge of the top and the way into the floor from it.
    const std::vector<std::pair<glm::vec3, glm::vec3>> edges = {
        {{13, 0, 0}, {-1, 0, 0}}, {{-13, 0, 5}, {1, 0, 0}}, {{4, 0, 13}, {0, 0, -1}}, {{0, 0, -13}, {0, 0, 1}}};
    for (const auto& [edge, inward] : edges) {
        EXPECT_TRUE(Covered(drawn, edge + inward * (band - 0.05f))) << edge.x << " " << edge.z;
        EXPECT_FALSE(Covered(drawn, edge + inward * (band + 0.05f))) << edge.x << " " << edge.z;
        EXPECT_TRUE(Covered(drawn, edge + inward * 0.01f + glm::vec3(0, -0.9f, 0))) << "the sides are whole";
    }
    EXPECT_TRUE(Covered(drawn, {12.9f, 0, 12.9f}));
    EXPECT_FALSE(Covered(drawn, {0, -0.5f, 0}));
}

TEST_F(ShadowBandsTest, NothingSeenBelowTheTopLeavesOnlyTheMargin) {
    Begin(0.0f);
    const auto& drawn = For(Floor());
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_TRUE(Covered(drawn, {13.0f - engine::ShadowBands::kMargin + 0.05f, 0, 0}));
    EXPECT_FALSE(Covered(drawn, {13.0f - engine::ShadowBands::kMargin - 0.05f, 0, 0}));
}

struct Whole {
    const char* name;
    glm::mat4 model;
    float lowestSeen;
    bool levelView;
};

class ShadowBandsWholeTest : public ShadowBandsTest, public ::testing::WithParamInterface<Whole> {};

TEST_P(ShadowBandsWholeTest, IsDrawnWhole) {
    const Whole& c = GetParam();
    Begin(c.lowestSeen, c.levelView ? Camera({0, 1, -30}, {0, 1, 0}, {0, 1, 0}) : Camera({0, 20, 0}, {0, 0, 0}));
    const auto& drawn = For(c.model);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].model, c.model);
}

const glm::mat4 kFloor = glm::scale(glm::translate(glm::mat4(1.0f), {0, -0.5f, 0}), {26, 1, 26});

INSTANTIATE_TEST_SUITE_P(ShadowBands, ShadowBandsWholeTest,
                         ::testing::Values(Whole{"NarrowBox", glm::scale(glm::mat4(1.0f), {6, 1, 6}), -1.2f, false},
                                           Whole{"TiltedFloor", glm::rotate(kFloor, 0.2f, glm::vec3(1, 0, 0)), -1.2f,
                                                 false},
                                           Whole{"BandsMeetingInTheMiddle", kFloor, -8.0f, false},
                                           Whole{"ViewOverTheHorizon", kFloor, -1.2f, true}),
                         [](const ::testing::TestParamInfo<Whole>& info) { return info.param.name; });

}  // namespace
