/*
 * Holds a box by two opposite corners and derives centre, full size and half size from them, so
 * the corners are the sole state.
 */
#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box given by its corners.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static Bounds FromCenterExtents(const glm::vec3& center, const glm::vec3& extents) {
        return {center - extents, center + extents};
    }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    // Points on a face count as inside.
    bool Contains(const glm::vec3& p) const {
        return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
    }
};

}  // namespace engine
