#pragma once

#include <string>
#include <vector>

#include "engine/nav/NavBounds.h"

namespace engine {

// How a navigation mesh is built: the agent it is made for, the voxel grid Recast samples the geometry
// on, and the world box it covers, cut into square tiles of `tileSize` cells.
struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    int tileSize = 20;
    NavBounds bounds;

    // One line per bad value, naming the field and the problem; empty when the settings can be built.
    std::vector<std::string> Problems() const;

    float tileWorldSize() const { return cellSize * static_cast<float>(tileSize); }
    int tileColumns() const;  // tiles along x
    int tileRows() const;     // tiles along z
};

}  // namespace engine
