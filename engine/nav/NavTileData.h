#pragma once

#include <memory>

#include "DetourAlloc.h"

namespace engine {

// One tile of Detour navigation data, as made by Recast and handed to the mesh. Empty when the tile has
// no walkable surface.
struct NavTileData {
    std::unique_ptr<unsigned char, void (*)(void*)> bytes{nullptr, &dtFree};
    int size = 0;

    bool empty() const { return bytes == nullptr; }
};

}  // namespace engine
