/*
 * Works out how many square tiles cover the settings' box and tests each setting against what
 * Recast and Detour can take. The tests gather messages and do not stop at the first bad value, so
 * one call reports several problems together. A test that divides by a cell or tile size runs only
 * once that size is known to be above zero.
 */
#include "engine/nav/NavMeshSettings.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

// Detour packs salt, tile and polygon indices into 32-bit references and needs 10 bits of salt; we keep
// at least 10 bits of polygon index per tile, which leaves 12 bits for the tile.
constexpr int kMaxTiles = 1 << 12;
// Recast stores span heights in 13 bits.
constexpr float kMaxHeightCells = 8191.0f;

int TilesAlong(float extent, float tileWorldSize) {
    // Rounds up, so the last tile may reach past the box: 41 units with tiles of 5 give ceil(8.2)
    // = 9. An extent of zero still gives one tile.
    return std::max(1, static_cast<int>(std::ceil(extent / tileWorldSize)));
}

}  // namespace

int NavMeshSettings::tileColumns() const {
    return TilesAlong(bounds.max.x - bounds.min.x, tileWorldSize());
}
int NavMeshSettings::tileRows() const {
    return TilesAlong(bounds.max.z - bounds.min.z, tileWorldSize());
}

std::vector<std::string> NavMeshSettings::Problems() const {
    std::vector<std::string> problems;
    // Each rule is passed as what must hold. A NaN fails every comparison, so it is reported like
    // any other bad value.
    const auto require = [&problems](bool ok, const char* field, const char* rule, const auto& got) {
        if (ok) return;
        std::ostringstream line;
        line << "NavMeshSettings." << field << ": " << rule << " (got " << got << ")";
        problems.push_back(line.str());
    };
    require(cellSize > 0.0f, "cellSize", "must be greater than 0", cellSize);
    require(cellHeight > 0.0f, "cellHeight", "must be greater than 0", cellHeight);
    require(agentRadius >= 0.0f, "agentRadius", "must not be negative", agentRadius);
    require(agentMaxClimb >= 0.0f, "agentMaxClimb", "must not be negative", agentMaxClimb);
    require(agentMaxSlope >= 0.0f && agentMaxSlope < 90.0f, "agentMaxSlope", "must be in [0, 90) degrees",
            agentMaxSlope);
    require(tileSize >= 8 && tileSize <= 1024, "tileSize", "must be between 8 and 1024 cells", tileSize);
    const bool boxOk = bounds.min.x < bounds.max.x && bounds.min.y < bounds.max.y && bounds.min.z < bounds.max.z;
    require(boxOk, "bounds", "min must be below max on every axis", "an empty or flat box");
    if (cellHeight > 0.0f) {
        require(agentHeight >= 3.0f * cellHeight, "agentHeight", "must be at least 3 cellHeight", agentHeight);
        if (boxOk) {
            const float heightCells = (bounds.max.y - bounds.min.y) / cellHeight;
            require(heightCells <= kMaxHeightCells, "bounds", "height must be at most 8191 cellHeight",
                    bounds.max.y - bounds.min.y);
        }
    }
    if (boxOk && cellSize > 0.0f && tileSize >= 8) {
        // Counted in double because the product can outgrow an int: a box a million units square
        // with tiles of 2 units needs 500,000 * 500,000 tiles.
        const double tile = tileWorldSize();
        const double tiles =
            std::ceil((bounds.max.x - bounds.min.x) / tile) * std::ceil((bounds.max.z - bounds.min.z) / tile);
        require(tiles <= kMaxTiles, "tileSize", "too small: the bounds need more than 4096 tiles", tileSize);
    }
    return problems;
}

}  // namespace engine
