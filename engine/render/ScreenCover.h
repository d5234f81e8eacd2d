#pragma once

#include <glm/glm.hpp>

namespace engine {

// Whether one opaque box-shaped instance hides the whole screen behind it, so a backdrop drawn after the
// opaque meshes (the sky) would fail the depth test on every pixel: on a software rasteriser that test alone
// costs as much as a cheap full-screen pass. The shape is the box between `boundsMin` and `boundsMax` drawn
// with `model`; with `topOnly` only its top face is drawn (a plane, seen from above).
//
// A convex shape covers the screen when the rays through its four corners all meet it: the rays meeting a
// convex shape form a convex cone. Its nearest depth over the screen is a convex function of the screen
// position, so it is deepest at a corner: the corners also bound the depth below `farthestDepth`. The corner
// rays meet it from the near plane on; a box must also lie wholly beyond the near plane, or a corner of it
// nearer than the screen's corners could be cut off (a plane's depth is linear across the screen).
class ScreenCover {
  public:
    static bool Covers(const glm::mat4& viewProj, const glm::mat4& model, const glm::vec3& boundsMin,
                       const glm::vec3& boundsMax, bool topOnly, float farthestDepth);

  private:
    static bool BeyondNearPlane(const glm::mat4& toClip, const glm::vec3& boundsMin, const glm::vec3& boundsMax);
    // The depth (-1 to 1) at which the ray through the screen corner `ndc` first meets the box, if it meets a
    // drawn face of it from outside.
    static bool CornerMeets(const glm::mat4& clipToLocal, const glm::mat4& toClip, const glm::vec2& ndc,
                            const glm::vec3& boundsMin, const glm::vec3& boundsMax, bool topOnly, float& depth);
};

}  // namespace engine
