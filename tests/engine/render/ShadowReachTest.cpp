#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/render/ShadowReach.h"

namespace {

constexpr int kSize = 640;  // ten tiles each way

// A camera 20 units above the origin looking straight down (-x to the right of the screen, +z up it) over a
// floor whose lowest point is at y = -1.
class ShadowReachTest : public ::testing::Test {
  protected:
    void Begin(const glm::vec3& light) {
        const glm::mat4 view = glm::lookAt(glm::vec3(0, 20, 0), glm::vec3(0), glm::vec3(0, 0, 1));
        reach.Begin(glm::perspective(glm::radians(60.0f), 1.0f, 0.5f, 100.0f) * view, glm::normalize(light), kSize,
                    kSize);
    }
    // Whether the pixel at (x, y) is in a shadowed span; fails unless every pixel is in exactly one span.
    std::vector<char> Shadowed(std::size_t self = SIZE_MAX) {
        std::vector<int> covered(kSize * kSize, 0);
        std::vector<char> shadowed(kSize * kSize, 0);
        for (const engine::ShadowReach::Span& s : reach.SpansFor(-1.0f, self))
            for (int y = s.y; y < s.y + s.height; ++y)
                for (int x = s.x; x < s.x + s.width; ++x) {
                    ++covered[y * kSize + x];
                    shadowed[y * kSize + x] = s.shadowed;
                }
        for (int c : covered) EXPECT_EQ(c, 1) << "spans must tile the screen";
        return shadowed;
    }
    static bool At(const std::vector<char>& shadowed, int x, int y) { return shadowed[y * kSize + x] != 0; }

    engine::ShadowReach reach;
};

TEST_F(ShadowReachTest, WithoutCastersNothingIsShadowedInOneSpan) {
    Begin({0, -1, 0});
    EXPECT_EQ(reach.SpansFor(-1.0f, SIZE_MAX).size(), 1u);
    for (char s : Shadowed()) ASSERT_FALSE(s);
}

TEST_F(ShadowReachTest, HiddenTilesMakeSpansOfTheirOwnAmongShadowedOnes) {
    Begin({0, -1, 0});
    reach.AddCaster({-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f});
    std::vector<char> hidden(static_cast<std::size_t>(reach.columns() * reach.rows()), 0);
    hidden[0] = hidden[1] = hidden[44] = 1;  // two at the bottom left, and one where the caster's shadow falls
    std::vector<int> covered(kSize * kSize, 0);
    for (const engine::ShadowReach::Span& s : reach.SpansFor(-1.0f, SIZE_MAX, hidden)) {
        const int tile = (s.y / engine::ShadowReach::kTile) * reach.columns() + s.x / engine::ShadowReach::kTile;
        EXPECT_EQ(s.hidden, hidden[static_cast<std::size_t>(tile)] != 0) << "span at " << s.x << ", " << s.y;
        for (int y = s.y; y < s.y + s.height; ++y)
            for (int x = s.x; x < s.x + s.width; ++x) ++covered[y * kSize + x];
    }
    for (int c : covered) ASSERT_EQ(c, 1) << "spans must tile the screen";
}

TEST_F(ShadowReachTest, EveryTileHiddenIsOneHiddenSpan) {
    Begin({0, -1, 0});
    const auto& spans = reach.SpansFor(-1.0f, SIZE_MAX, std::vector<char>(100, 1));
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_TRUE(spans[0].hidden);
    EXPECT_EQ(spans[0].width, kSize);
    EXPECT_EQ(spans[0].height, kSize);
}

TEST_F(ShadowReachTest, ALightFromAboveShadowsTheTilesUnderACasterOnly) {
    Begin({0, -1, 0});
    reach.AddCaster({-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f});
    const auto shadowed = Shadowed();
    EXPECT_TRUE(At(shadowed, kSize / 2, kSize / 2));
    EXPECT_FALSE(At(shadowed, 10, 10));
    EXPECT_FALSE(At(shadowed, kSize - 10, kSize - 10));
}

TEST_F(ShadowReachTest, ASlantedLightShadowsTheSideItShinesTowards) {
    Begin({-1, -1, 0});  // travelling towards -x: the shadow falls to the caster's right on the screen
    reach.AddCaster({-0.5f, 0, -0.5f}, {0.5f, 4, 0.5f});
    const auto shadowed = Shadowed();
    const int row = kSize / 2;
    // At 20 units up with a 60 degree view a unit is about 28 pixels: the shadow's tip is 5 units to the right.
    EXPECT_TRUE(At(shadowed, kSize / 2 + 4 * 28, row));
    EXPECT_FALSE(At(shadowed, kSize / 2 - 3 * 28, row)) << "nothing falls on the side the light comes from";
}

TEST_F(ShadowReachTest, ADiagonalShadowMarksTheTilesAlongItNotTheCornersOfItsBox) {
    Begin({-1, -1, 1});  // towards the screen's upper right
    reach.AddCaster({-0.5f, 0, -0.5f}, {0.5f, 6, 0.5f});
    const auto shadowed = Shadowed();
    const int c = kSize / 2;
    // The tip lies 7 units (about 190 pixels) up and to the right of the caster.
    EXPECT_TRUE(At(shadowed, c + 150, c + 150));
    EXPECT_FALSE(At(shadowed, c + 170, c + 10)) << "below the band, inside its box";
    EXPECT_FALSE(At(shadowed, c + 10, c + 170)) << "above the band, inside its box";
}

TEST_F(ShadowReachTest, CastersThatCannotShadowTheReceiverMarkNothing) {
    struct Case {
        std::string name;
        glm::vec3 lowest, highest;
        std::size_t self;
    };
    const Case cases[] = {
        {"the receiver itself", {-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}, 0},
        {"below the receiver", {-0.5f, -3, -0.5f}, {0.5f, -2, 0.5f}, SIZE_MAX},
        {"whose shadow falls off the screen", {30, 0, 30}, {31, 1, 31}, SIZE_MAX},
    };
    for (const Case& c : cases) {
        Begin({0, -1, 0});
        reach.AddCaster(c.lowest, c.highest);
        const auto shadowed = Shadowed(c.self);
        EXPECT_EQ(std::count(shadowed.begin(), shadowed.end(), 1), 0) << c.name;
    }
}

TEST_F(ShadowReachTest, UnboundedShadowsMarkTheWholeScreen) {
    struct Case {
        std::string name;
        glm::vec3 light, lowest, highest;
    };
    const Case cases[] = {
        {"a light at the horizon", {1, -0.01f, 0}, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
        {"a caster reaching above the camera", {0, -1, 0}, {-0.5f, 0, -0.5f}, {0.5f, 25, 0.5f}},
    };
    for (const Case& c : cases) {
        Begin(c.light);
        reach.AddCaster(c.lowest, c.highest);
        EXPECT_EQ(reach.SpansFor(-1.0f, SIZE_MAX).size(), 1u) << c.name;
        const auto shadowed = Shadowed();
        EXPECT_EQ(std::count(shadowed.begin(), shadowed.end(), 0), 0) << c.name;
    }
}

// A slab just under the camera reaches billions of pixels past the screen's edges: it still covers the screen.
TEST_F(ShadowReachTest, ACasterProjectedFarPastTheScreenMarksWhatItCovers) {
    Begin({0, -1, 0});
    reach.AddCaster({-1000, 19.8f, -1000}, {1000, 19.8998f, 1000});
    const auto shadowed = Shadowed();
    EXPECT_EQ(std::count(shadowed.begin(), shadowed.end(), 0), 0);
}

}  // namespace
