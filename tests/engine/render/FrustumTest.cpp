#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Frustum.h"

namespace {

// A camera at the origin looking down -z with a 90 degree view, near 1, far 50: at depth d the view spans
// -d..d sideways.
TEST(FrustumTest, ASphereIsInsideUnlessWhollyBeyondOnePlane) {
    const engine::Frustum f(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 50.0f));
    struct Case {
        glm::vec3 centre;
        float radius;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, -10}, 0.1f, true},     // straight ahead
        {{9.5f, 0, -10}, 0.1f, true},  // near the right edge
        {{12, 0, -10}, 0.1f, false},   // beyond it
        {{12, 0, -10}, 2.0f, true},    // beyond it but reaching in
        {{0, -12, -10}, 0.1f, false},  // below
        {{0, 0, 5}, 1.0f, false},      // behind the camera
        {{0, 0, -0.5f}, 0.2f, false},  // before the near plane
        {{0, 0, -0.5f}, 0.6f, true},   // reaching past it
        {{0, 0, -60}, 5.0f, false},    // past the far plane
        {{0, 0, -53}, 5.0f, true},     // reaching back over it
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.Intersects(c.centre, c.radius), c.inside)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius;
}

TEST(FrustumTest, AnOrthographicLightVolumeIsABox) {
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 50, 0), glm::vec3(0), glm::vec3(0, 0, 1));
    const engine::Frustum f(glm::ortho(-18.0f, 18.0f, -18.0f, 18.0f, 1.0f, 120.0f) * view);
    EXPECT_TRUE(f.Intersects({17, 0, 17}, 0.5f));
    EXPECT_TRUE(f.Intersects({0, -60, 0}, 0.5f)) << "deep below the light's target, still inside";
    EXPECT_FALSE(f.Intersects({19, 0, 0}, 0.5f));
    EXPECT_FALSE(f.Intersects({0, 0, -19}, 0.5f));
    EXPECT_FALSE(f.Intersects({0, 60, 0}, 0.5f)) << "behind the light";
}

}  // namespace
