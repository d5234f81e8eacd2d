#pragma once

#include <glm/glm.hpp>

namespace engine {

// What one opaque box-shaped instance hides on the screen, so that what is drawn after it and behind it can be
// left out: on a software rasteriser the depth test that fails alone costs as much as a cheap pass over the
// same pixels. The shape is the box between `boundsMin` and `boundsMax` drawn with `model`; with `topOnly`
// only its top face is drawn (a plane, seen from above).
//
// A convex shape covers a screen rectangle when the rays through its four corners all meet it: the rays
// meeting a convex shape form a convex cone. Its nearest depth over the screen is a convex function of the
// screen position, so it is deepest at a corner; on one face the depth is linear, shallowest at a corner too.
class ScreenCover {
  public:
    ScreenCover(const glm::mat4& viewProj, const glm::mat4& model, const glm::vec3& boundsMin,
                const glm::vec3& boundsMax, bool topOnly);

    // Whether the shape hides every pixel at a depth (-1 to 1) below `farthestDepth`. A box must lie wholly
    // beyond the near plane, or a corner of it nearer than the screen's corners could be cut off.
    bool CoversScreen(float farthestDepth) const;
    // Whether the top face, met from above, covers the screen rectangle between `lo` and `hi` (-1 to 1 each
    // way); if so, the shallowest and deepest depths on it there.
    bool TopCovers(const glm::vec2& lo, const glm::vec2& hi, float& shallowest, float& deepest) const;

  private:
    struct Hit {
        bool met = false;
        bool throughTop = false;  // entered through the top face, from above
        float depth = 0.0f;       // -1 to 1
    };
    bool BeyondNearPlane() const;
    // Where the ray through the screen point `ndc` first meets the box from the near plane on, by a drawn face.
    Hit Meet(const glm::vec2& ndc) const;

    glm::mat4 toClip_, clipToLocal_;
    glm::vec3 boundsMin_, boundsMax_;
    bool topOnly_;
};

}  // namespace engine
