#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/nav/NavTileData.h"

namespace engine {

class NavGeometry;
class NavMesh;

// Baked navigation meshes kept on disk, so that loading a level does not run Recast again. An entry is keyed
// by everything the bake reads: the format, Detour's data version, the mesh settings, the builder's Recast
// configuration and every triangle of the geometry with its area; any change makes another key. A file is
// checked whole (name, header, key, sizes, checksum) before any tile is used, and one that fails is ignored
// (the mesh is built as usual and the file written again).
//
// Tiles rebuilt after the geometry changed (a wall fell) are kept one file each, keyed the same way by the tile's
// place and the triangles it reads, so that a tile over geometry seen before is read back instead of built.
class NavBakeCache {
  public:
    explicit NavBakeCache(std::filesystem::path directory);

    // Fills a mesh that has no tiles yet from the entry for this geometry; false when there is no sound one.
    bool Load(NavMesh& mesh, const NavGeometry& geometry) const;
    // Writes the entry for this geometry from a freshly built mesh (atomically: a temporary file renamed).
    // A failure is logged as a warning and costs only the next load its time.
    void Store(const NavMesh& mesh, const NavGeometry& geometry) const;

    std::filesystem::path FileFor(const NavMesh& mesh, const NavGeometry& geometry) const;
    static std::uint64_t Key(const NavMesh& mesh, const NavGeometry& geometry);

    // The tile of that key as it was stored (empty data for a tile with no walkable surface); nothing when there
    // is no entry, or one that is damaged or not Detour's sound tile for (column, row).
    std::optional<NavTileData> LoadTile(std::uint64_t key, int column, int row) const;
    void StoreTile(std::uint64_t key, const NavTileData& tile) const;
    std::filesystem::path TileFileFor(std::uint64_t key) const;
    // Everything one tile's build reads: the mesh's settings, the tile's column and row, and the triangles
    // selected for it, in order.
    static std::uint64_t TileKey(const NavMesh& mesh, const NavGeometry& geometry,
                                 std::span<const std::uint32_t> triangles, int column, int row);

  private:
    std::optional<std::vector<std::vector<unsigned char>>> ReadTiles(const std::filesystem::path& file,
                                                                     std::uint64_t key) const;
    void Write(const std::filesystem::path& file, std::uint64_t key,
               const std::vector<std::vector<unsigned char>>& tiles) const;

    std::filesystem::path directory_;
};

}  // namespace engine
