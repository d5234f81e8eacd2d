#pragma once

#include <glm/vec3.hpp>

namespace engine {

// Capacity of a crowd and how far it looks for the mesh around agents and their destinations.
struct NavCrowdSettings {
    int maxAgents = 64;           // [Limit: >= 1]
    float maxAgentRadius = 1.0f;  // [Limit: > 0] [Units: world units]
    // An agent added or warped joins the mesh only if the mesh is inside this box around it.
    glm::vec3 placementHalfExtents{1.0f, 0.5f, 1.0f};  // [Limit: > 0] [Units: world units]
    // A destination off the mesh is replaced by the nearest mesh point inside this box around it.
    glm::vec3 destinationHalfExtents{5.0f, 5.0f, 5.0f};  // [Limit: > 0] [Units: world units]
};

}  // namespace engine
