#include "engine/render/ScreenCover.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ScreenCover::Covers(const glm::mat4& viewProj, const glm::mat4& model, const glm::vec3& boundsMin,
                         const glm::vec3& boundsMax, bool topOnly, float farthestDepth) {
    const glm::mat4 toClip = viewProj * model;
    if (!topOnly && !BeyondNearPlane(toClip, boundsMin, boundsMax)) return false;
    const glm::mat4 clipToLocal = glm::inverse(toClip);
    for (const glm::vec2 ndc : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
        float depth = 0.0f;
        if (!CornerMeets(clipToLocal, toClip, ndc, boundsMin, boundsMax, topOnly, depth) || !(depth < farthestDepth))
            return false;
    }
    return true;
}

bool ScreenCover::BeyondNearPlane(const glm::mat4& toClip, const glm::vec3& boundsMin, const glm::vec3& boundsMax) {
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 clip =
            toClip * glm::vec4((corner & 1) ? boundsMax.x : boundsMin.x, (corner & 2) ? boundsMax.y : boundsMin.y,
                               (corner & 4) ? boundsMax.z : boundsMin.z, 1.0f);
        if (!(clip.z > -clip.w) || !(clip.w > 0.0f)) return false;
    }
    return true;
}

bool ScreenCover::CornerMeets(const glm::mat4& clipToLocal, const glm::mat4& toClip, const glm::vec2& ndc,
                              const glm::vec3& boundsMin, const glm::vec3& boundsMax, bool topOnly, float& depth) {
    const glm::vec4 nearPoint = clipToLocal * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = clipToLocal * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 origin = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 direction = glm::vec3(farPoint) / farPoint.w - origin;
    // The slabs' entry and exit along the ray, and the axis it enters by last.
    float enter = -INFINITY, leave = INFINITY;
    int enterAxis = -1;
    for (int a = 0; a < 3; ++a) {
        if (direction[a] == 0.0f) {
            if (origin[a] < boundsMin[a] || origin[a] > boundsMax[a]) return false;
            continue;
        }
        float t0 = (boundsMin[a] - origin[a]) / direction[a];
        float t1 = (boundsMax[a] - origin[a]) / direction[a];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = a;
        }
        leave = std::min(leave, t1);
    }
    // From the near plane (t = 0) on; a plane is met only from above, through its one face.
    if (!(enter > 0.0f) || !(enter <= leave) || enterAxis < 0) return false;
    if (topOnly && (enterAxis != 1 || !(direction.y < 0.0f))) return false;
    const glm::vec4 clip = toClip * glm::vec4(origin + enter * direction, 1.0f);
    depth = clip.z / clip.w;
    return true;
}

}  // namespace engine
