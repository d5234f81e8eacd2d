#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSettings.h"

class dtNavMesh;

namespace engine {

class NavBakeCache;
class NavGeometry;

// A tiled Detour navigation mesh over the settings' bounds. The Detour mesh object lives as long as this
// one, so queries and crowds made on it stay valid across builds; only its tiles are replaced.
class NavMesh {
  public:
    // Throws std::invalid_argument listing the settings' problems when they cannot be built.
    explicit NavMesh(const NavMeshSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds every tile from `geometry`. False if any tile failed (logged); a tile whose build failed keeps
    // what it had.
    bool Build(const NavGeometry& geometry);
    // Builds again only the tiles whose reach (their square plus the border they read) overlaps `changed`
    // in x-z, such as the bounds of a wall that fell. False if any of them failed.
    bool RebuildTiles(const NavGeometry& geometry, const NavBounds& changed);
    // The same for several changed regions at once (walls that fell together): a tile under more than one
    // of them is built once.
    bool RebuildTiles(const NavGeometry& geometry, std::span<const NavBounds> changed);
    // Where rebuilt tiles are looked for before they are built, and stored once built; null: always built.
    void SetTileCache(const NavBakeCache* cache) { tileCache_ = cache; }

    // The data of every tile, in the order the tiles were added, for storing; a mesh with no tiles yet that
    // is given them back by RestoreTiles is the same mesh.
    std::vector<std::vector<unsigned char>> SavedTiles() const;
    // Adds stored tiles to a mesh that has none; false (and no tiles) when Detour refuses any of them.
    bool RestoreTiles(const std::vector<std::vector<unsigned char>>& tiles);

    const NavMeshSettings& settings() const { return settings_; }
    const NavMeshBuilder& builder() const { return *builder_; }
    // Goes up with every build; users of the mesh compare it to know when to plan again.
    std::uint64_t revision() const { return revision_; }
    int tileCount() const;  // tiles that hold polygons

    dtNavMesh& detour() { return *mesh_; }
    const dtNavMesh& detour() const { return *mesh_; }

  private:
    struct TileRange {
        int minColumn, minRow, maxColumn, maxRow;
    };

    using Tile = std::pair<int, int>;  // row, column

    TileRange TilesTouching(const NavBounds& changed) const;
    bool BuildRange(const NavGeometry& geometry, const TileRange& range);
    // Each tile built, or when `cached` read from the tile cache if it holds the tile for this geometry.
    bool BuildTiles(const NavGeometry& geometry, const std::vector<Tile>& tiles, bool cached);
    void BuildEach(const NavGeometry& geometry, const std::vector<Tile>& tiles, const std::vector<std::size_t>& which,
                   std::vector<std::optional<NavTileData>>& data, std::vector<NavBuildContext::Lines>& logs);
    std::uint64_t TileKey(const NavGeometry& geometry, const Tile& tile);
    bool ReplaceTile(int column, int row, NavTileData data);

    NavMeshSettings settings_;
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_;
    std::unique_ptr<NavMeshBuilder> builder_;
    const NavBakeCache* tileCache_ = nullptr;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
