#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Recast.h"
#include "engine/nav/NavBuildContext.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavTileData.h"

namespace engine {

class NavGeometry;

// Runs Recast over the geometry of one tile of the settings' tile grid and packs the result as Detour
// tile data. Each tile also reads a border of cells around itself, so that it meets its neighbours.
class NavMeshBuilder {
  public:
    NavMeshBuilder(const NavMeshSettings& settings, int maxPolysPerTile);

    // Empty data when the tile holds no walkable surface; nothing when Recast failed (the reason is logged).
    std::optional<NavTileData> BuildTile(const NavGeometry& geometry, int column, int row);
    // The indices of the triangles a tile's build reads, in the order it reads them; valid until the next call.
    const std::vector<std::uint32_t>& SelectTile(const NavGeometry& geometry, int column, int row);

    // What its builds log is held, for a build on another thread: BuildLog hands it over.
    void HoldLog() { context_.Hold(); }
    NavBuildContext::Lines BuildLog() { return context_.TakeHeld(); }
    int maxPolysPerTile() const { return maxPolysPerTile_; }

    // How far outside its own square, in world units, a tile reads geometry.
    float borderWidth() const;
    // The Recast configuration every tile starts from.
    const rcConfig& baseConfig() const { return base_; }

  private:
    // Reports why a tile could not be built; false.
    bool Fail(int column, int row, const char* stage);
    rcConfig TileConfig(int column, int row) const;
    bool Voxelize(const NavGeometry& geometry, const rcConfig& config, int column, int row,
                  rcCompactHeightfield& compact);
    bool Rasterize(const NavGeometry& geometry, const rcConfig& config, rcHeightfield& solid);
    bool Polygonize(rcCompactHeightfield& compact, const rcConfig& config, int column, int row, NavTileData& data);
    bool Pack(rcPolyMesh& polys, const rcPolyMeshDetail& detail, int column, int row, NavTileData& data);

    NavMeshSettings settings_;
    int maxPolysPerTile_;
    rcConfig base_{};
    NavBuildContext context_;
    std::vector<std::uint32_t> selection_;
};

}  // namespace engine
