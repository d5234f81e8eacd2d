#pragma once

namespace engine {

// One agent's body and motion on the navigation mesh; NavAgent's defaults.
struct NavAgentParams {
    float radius = 0.5f;         // [Limit: > 0, <= the crowd's maxAgentRadius] [Units: world units]
    float height = 2.0f;         // [Limit: > 0] [Units: world units]
    float speed = 3.5f;          // top speed [Limit: >= 0] [Units: world units/s]
    float acceleration = 8.0f;   // [Limit: >= 0] [Units: world units/s^2]
    float stoppingDistance = 0;  // the agent stops and counts as arrived this far (along its path) from the goal
                                 // [Limit: >= 0] [Units: world units]
};

}  // namespace engine
