#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// A straight path over the navigation mesh: its corners from start to end. Partial when the end could
// not be reached; the path then stops on the reachable polygon the search found nearest to the end.
struct NavPath {
    std::vector<glm::vec3> corners;
    bool partial = false;

    float Length() const {
        float length = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
        return length;
    }
};

}  // namespace engine
