#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// What of a wide, level box (a floor) the shadow map needs: on a software rasteriser its depth there costs as
// much as a tenth of a frame, yet only what lies below the box's top can be shadowed by it, and of that only
// what the camera sees past the box's edges. A point seen at depth h below the top meets the top plane, along
// its ray to the eye, outside the top face, and along its ray to the light within h (tan light + tan view) of
// that: within that band of the top's edges, so the top is drawn only as four boxes along its edges (with the
// box's whole sides). Anything in the map's square that is not drawn reads as lit, as the box's own top and
// whatever stands over it did.
class ShadowBands {
  public:
    // Starts a frame: the camera's view-projection, the way the light travels (unit), and the lowest point of
    // anything the camera may see that reads the shadow map.
    void Begin(const glm::mat4& viewProj, const glm::vec3& lightDirection, float lowestSeen);
    // Instances of a box mesh (between `boundsMin` and `boundsMax`) to draw into the shadow map: each one at
    // least `wideSize` across whose up axis is the world's as its bands, the others as they are.
    const std::vector<DrawList::Instance>& For(const std::vector<DrawList::Instance>& instances,
                                               const glm::vec3& boundsMin, const glm::vec3& boundsMax, float wideSize);

    // Beyond the reach, a margin for the filtered shadow read's neighbouring texels. [Units: world units]
    static constexpr float kMargin = 0.25f;

  private:
    // Adds the bands of one level box of at least `wideSize`; false when it is not one or they would cover it.
    bool AddBands(const DrawList::Instance& instance, const glm::vec3& boundsMin, const glm::vec3& boundsMax,
                  float wideSize);

    float slopes_ = 0.0f;   // tan light + tan view, the band's width per unit of depth below the top
    bool bounded_ = false;  // whether the light and every view ray go downwards, so the band is bounded
    float lowestSeen_ = 0.0f;
    std::vector<DrawList::Instance> out_;
};

}  // namespace engine
