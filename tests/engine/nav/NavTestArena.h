#pragma once

#include "engine/nav/NavBounds.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine::test {

// The navigation tests' arena: a 20x20 floor centred on the origin with its top at y = 0 and, when asked,
// a wall 2 high across z = 0 from x = -10 to x = 5, leaving a 5 wide gap on the +x side. Agents have radius
// 0.5 (two cells), so the mesh keeps 0.5 from every edge; tiles are 5 wide, from -12 on both axes, and
// each reads 1.25 (five cells) beyond its edges.
class NavTestArena {
  public:
    static NavMeshSettings Settings();
    static NavGeometry Geometry(bool withWall);
    static NavBounds WallBounds();
};

}  // namespace engine::test
