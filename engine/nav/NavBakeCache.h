#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

class NavGeometry;
class NavMesh;

// Baked navigation meshes kept on disk, so that loading a level does not run Recast again. An entry is keyed
// by everything the bake reads: the format, Detour's data version, the mesh settings, the builder's Recast
// configuration and every triangle of the geometry with its area; any change makes another key. A file is
// checked whole (name, header, key, sizes, checksum) before any tile is used, and one that fails is ignored
// (the mesh is built as usual and the file written again).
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

  private:
    std::optional<std::vector<std::vector<unsigned char>>> ReadTiles(const std::filesystem::path& file,
                                                                     std::uint64_t key) const;

    std::filesystem::path directory_;
};

}  // namespace engine
