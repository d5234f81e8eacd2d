#pragma once

namespace engine {

// One agent's body and motion on the navigation mesh.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;          // top speed, units per second
    float acceleration = 8.0f;   // units per second squared
    float stoppingDistance = 0;  // the agent stops and counts as arrived this far (along its path) from the goal
};

}  // namespace engine
