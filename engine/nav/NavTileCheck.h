#pragma once

#include <cstddef>

namespace engine {

// Whether tile data read back from disk is one Detour can take without reading or writing out of bounds: its
// header is Detour's, its sections fit in the data, and every index in it (polygon corners and neighbours, detail
// meshes and their triangles, tree escapes, off-mesh connections) points inside the section it indexes. Detour
// trusts all of these, and a checksum only shows the file is the one written, not that its writer was sound.
class NavTileCheck {
  public:
    static bool Sound(const unsigned char* data, std::size_t size);
    // Sound, and the tile at (column, row) of the mesh's one layer.
    static bool SoundAt(const unsigned char* data, std::size_t size, int column, int row);
};

}  // namespace engine
