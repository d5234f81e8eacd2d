/*
 * Tests whether a transformed box, or a plane seen from above, covers the whole screen or a
 * rectangle of it. The constructor keeps the matrix to clip space and its inverse, and both cover
 * tests send one ray per corner through Meet, which works in local space, where the box is
 * axis-aligned. Corners suffice because the shape is convex.
 */
#include "engine/render/ScreenCover.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

ScreenCover::ScreenCover(const glm::mat4& viewProj, const glm::mat4& model, const glm::vec3& boundsMin,
                         const glm::vec3& boundsMax, bool topOnly)
    : toClip_(viewProj * model),
      clipToLocal_(glm::inverse(toClip_)),
      boundsMin_(boundsMin),
      boundsMax_(boundsMax),
      topOnly_(topOnly) {}

bool ScreenCover::CoversScreen(float farthestDepth) const {
    // A box edge poking through the near plane could be clipped open mid-screen while all four
    // corner rays still hit.
    if (!topOnly_ && !BeyondNearPlane()) return false;
    for (const glm::vec2 ndc : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
        const Hit hit = Meet(ndc);
        if (!hit.met || !(hit.depth < farthestDepth)) return false;
    }
    return true;
}

// The depth range is meaningful only on true; a failing corner leaves it partly gathered.
bool ScreenCover::TopCovers(const glm::vec2& lo, const glm::vec2& hi, float& shallowest, float& deepest) const {
    shallowest = INFINITY;
    deepest = -INFINITY;
    for (const glm::vec2 ndc : {lo, glm::vec2(hi.x, lo.y), glm::vec2(lo.x, hi.y), hi}) {
        const Hit hit = Meet(ndc);
        if (!hit.met || !hit.throughTop) return false;
        shallowest = std::min(shallowest, hit.depth);
        deepest = std::max(deepest, hit.depth);
    }
    return true;
}

bool ScreenCover::BeyondNearPlane() const {
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 clip =
            toClip_ * glm::vec4((corner & 1) ? boundsMax_.x : boundsMin_.x, (corner & 2) ? boundsMax_.y : boundsMin_.y,
                                (corner & 4) ? boundsMax_.z : boundsMin_.z, 1.0f);
        if (!(clip.z > -clip.w) || !(clip.w > 0.0f)) return false;
    }
    return true;
}

ScreenCover::Hit ScreenCover::Meet(const glm::vec2& ndc) const {
    const glm::vec4 nearPoint = clipToLocal_ * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = clipToLocal_ * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 origin = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 direction = glm::vec3(farPoint) / farPoint.w - origin;
    // The slabs' entry and exit along the ray (0 at the near plane), and the axis it enters by last.
    float enter = -INFINITY, leave = INFINITY;
    int enterAxis = -1;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to a slab never crosses it, and dividing would give infinity or NaN.
        if (direction[a] == 0.0f) {
            if (origin[a] < boundsMin_[a] || origin[a] > boundsMax_[a]) return {};
            continue;
        }
        float t0 = (boundsMin_[a] - origin[a]) / direction[a];
        float t1 = (boundsMax_[a] - origin[a]) / direction[a];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = a;
        }
        leave = std::min(leave, t1);
    }
    // Rejects a ray starting inside the box; equality with `leave` lets a box of zero thickness be
    // hit.
    if (!(enter > 0.0f) || !(enter <= leave) || enterAxis < 0) return {};
    // With y from 0 to 1, origin.y 5 and direction.y -10, the y slab spans 0.4 to 0.5, so entry at
    // 0.4 is through the top unless x or z is entered later.
    const bool throughTop = enterAxis == 1 && direction.y < 0.0f;
    if (topOnly_ && !throughTop) return {};  // a plane has no other face
    const glm::vec4 clip = toClip_ * glm::vec4(origin + enter * direction, 1.0f);
    return {true, throughTop, clip.z / clip.w};
}

}  // namespace engine
