#pragma once

#include <string>
#include <vector>

#include "engine/nav/NavAgentParams.h"
#include "engine/nav/NavBounds.h"

namespace engine {

// How a navigation mesh is built: the agent it is made for, the voxel grid Recast samples the geometry
// on, and the world box it covers, cut into square tiles of `tileSize` cells. Problems() checks every limit
// below; the agent defaults are NavAgentParams' own.
struct NavMeshSettings {
    float agentRadius = NavAgentParams{}.radius;  // [Limit: >= 0] [Units: world units]
    float agentHeight = NavAgentParams{}.height;  // [Limit: >= 3 cellHeight] [Units: world units]
    float agentMaxClimb = 0.4f;                   // step height walked up [Limit: >= 0] [Units: world units]
    float agentMaxSlope = 45.0f;                  // [Limit: >= 0, < 90] [Units: degrees]
    float cellSize = 0.25f;                       // [Limit: > 0] [Units: world units]
    float cellHeight = 0.1f;                      // [Limit: > 0] [Units: world units]
    int tileSize = 20;                            // [Limit: 8 to 1024, at most 4096 tiles over bounds] [Units: cells]
    NavBounds bounds;  // [Limit: min < max on every axis, at most 8191 cellHeight tall] [Units: world units]

    // One line per bad value, naming the field and the problem; empty when the settings can be built.
    std::vector<std::string> Problems() const;

    float tileWorldSize() const { return cellSize * static_cast<float>(tileSize); }
    int tileColumns() const;  // tiles along x
    int tileRows() const;     // tiles along z
};

}  // namespace engine
