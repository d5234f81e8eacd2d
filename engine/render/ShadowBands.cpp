#include "engine/render/ShadowBands.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// A way that goes down at least this steeply has a bounded slope. [Units: sine of the angle below level]
constexpr float kLeastDescent = 0.05f;
// How far off the world's axes a box's axes may lie and still count as level. [Units: share of the axis]
constexpr float kLevelTolerance = 1e-4f;

// Horizontal run per unit of drop along `way`, or a negative number when it does not go down steeply enough.
float Slope(const glm::vec3& way) {
    const float length = glm::length(way);
    if (!(way.y <= -kLeastDescent * length) || length <= 0.0f) return -1.0f;  // a way that is not a number too
    return std::sqrt(way.x * way.x + way.z * way.z) / -way.y;
}

// The largest slope of the rays through the screen's corners: the set of rays of at most one slope is convex,
// so no ray through the screen slopes more than its corners do.
float ViewSlope(const glm::mat4& viewProj) {
    const glm::mat4 toWorld = glm::inverse(viewProj);
    float largest = 0.0f;
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
        const glm::vec4 nearPoint = toWorld * glm::vec4(corner, -1.0f, 1.0f);
        const glm::vec4 farPoint = toWorld * glm::vec4(corner, 1.0f, 1.0f);
        const float slope = Slope(glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w);
        if (slope < 0.0f) return -1.0f;
        largest = std::max(largest, slope);
    }
    return largest;
}

bool Level(const glm::mat4& m) {
    const float x = glm::length(glm::vec3(m[0])), y = glm::length(glm::vec3(m[1])), z = glm::length(glm::vec3(m[2]));
    const float tolerance = kLevelTolerance * std::max({x, y, z});
    return m[1][1] > 0.0f && std::abs(m[1][0]) <= tolerance && std::abs(m[1][2]) <= tolerance &&
           std::abs(m[0][1]) <= tolerance && std::abs(m[2][1]) <= tolerance;
}

// The instance drawn as the part of its box between `lo` and `hi` (in the mesh's own coordinates).
DrawList::Instance Part(const DrawList::Instance& whole, const glm::vec3& boundsMin, const glm::vec3& boundsMax,
                        const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 centre = (boundsMin + boundsMax) * 0.5f;
    glm::mat4 part = glm::translate(whole.model, (lo + hi) * 0.5f);
    part = glm::scale(part, (hi - lo) / (boundsMax - boundsMin));
    part = glm::translate(part, -centre);
    return {part, whole.color, whole.uv};
}

}  // namespace

void ShadowBands::Begin(const glm::mat4& viewProj, const glm::vec3& lightDirection, float lowestSeen) {
    const float light = Slope(lightDirection), view = ViewSlope(viewProj);
    bounded_ = light >= 0.0f && view >= 0.0f;
    slopes_ = light + view;
    lowestSeen_ = lowestSeen;
}

const std::vector<DrawList::Instance>& ShadowBands::For(const std::vector<DrawList::Instance>& instances,
                                                        const glm::vec3& boundsMin, const glm::vec3& boundsMax,
                                                        float wideSize) {
    out_.clear();
    for (const DrawList::Instance& i : instances)
        if (!AddBands(i, boundsMin, boundsMax, wideSize)) out_.push_back(i);
    return out_;
}

bool ShadowBands::AddBands(const DrawList::Instance& instance, const glm::vec3& boundsMin, const glm::vec3& boundsMax,
                           float wideSize) {
    const glm::mat4& m = instance.model;
    const glm::vec3 size = boundsMax - boundsMin;
    const float across = size.x * glm::length(glm::vec3(m[0])), deep = size.z * glm::length(glm::vec3(m[2]));
    if (!bounded_ || std::max(across, deep) < wideSize || !Level(m)) return false;
    const float top = (m * glm::vec4(0.0f, boundsMax.y, 0.0f, 1.0f)).y;
    const float band = std::max(0.0f, top - lowestSeen_) * slopes_ + kMargin;
    // The band in the mesh's own coordinates, each way.
    const float bx = band / across * size.x, bz = band / deep * size.z;
    if (2.0f * bx >= size.x || 2.0f * bz >= size.z) return false;
    const glm::vec3 lo = boundsMin, hi = boundsMax;
    out_.push_back(Part(instance, lo, hi, lo, {lo.x + bx, hi.y, hi.z}));
    out_.push_back(Part(instance, lo, hi, {hi.x - bx, lo.y, lo.z}, hi));
    out_.push_back(Part(instance, lo, hi, {lo.x + bx, lo.y, lo.z}, {hi.x - bx, hi.y, lo.z + bz}));
    out_.push_back(Part(instance, lo, hi, {lo.x + bx, lo.y, hi.z - bz}, {hi.x - bx, hi.y, hi.z}));
    return true;
}

}  // namespace engine
