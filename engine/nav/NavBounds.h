#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <limits>

namespace engine {

// Axis-aligned box in world space. A default-constructed box is empty and grows with Include().
struct NavBounds {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    static NavBounds Around(const glm::vec3& centre, const glm::vec3& halfExtents) {
        return {centre - halfExtents, centre + halfExtents};
    }

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }

    void Include(const glm::vec3& point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
};

}  // namespace engine
