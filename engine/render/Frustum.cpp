#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    // Each clip-space bound -w <= x, y, z <= w is a plane in world space: row 3 plus or minus row k.
    const glm::vec4 rows[] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                              {m[0][1], m[1][1], m[2][1], m[3][1]},
                              {m[0][2], m[1][2], m[2][2], m[3][2]},
                              {m[0][3], m[1][3], m[2][3], m[3][3]}};
    for (int k = 0; k < 3; ++k) {
        planes_[2 * k] = rows[3] + rows[k];
        planes_[2 * k + 1] = rows[3] - rows[k];
    }
    for (glm::vec4& p : planes_) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0.0f) p /= length;
    }
}

bool Frustum::Intersects(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

}  // namespace engine
