/*
 * Keeps a Detour mesh in step with level geometry, tile by tile. Build and RebuildTiles both come
 * down to a list of tiles for BuildTiles, which looks in the cache where that is asked for, has
 * BuildEach make the rest, possibly on several threads, and only then swaps the results into the
 * Detour mesh on the calling thread. The revision goes up after the swaps. SavedTiles and
 * RestoreTiles go past the builder and copy finished tile data out and in.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>

#include "DetourNavMesh.h"
#include "engine/core/Log.h"
#include "engine/nav/NavBakeCache.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavTileCheck.h"

namespace engine {
namespace {

// A build of many tiles runs on up to this many threads, each with at least this many tiles to build.
constexpr std::size_t kMostBuildThreads = 4;
// By whole division 7 tiles stay on one thread, 8 may use two, and 16 or more may use four.
constexpr std::size_t kLeastTilesPerThread = 4;

// Detour references are 32 bits: salt, tile index and polygon index; the salt needs at least 10.
constexpr int kReferenceBits = 22;

// The fewest bits that can number `count` things: 100 tiles need 7, 64 need 6, and a single one
// needs 0.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

const NavMeshSettings& Validated(const NavMeshSettings& settings) {
    const std::vector<std::string> problems = settings.Problems();
    if (problems.empty()) return settings;
    std::string message = "NavMesh: bad settings";
    for (const std::string& line : problems) message += "\n  " + line;
    throw std::invalid_argument(message);
}

}  // namespace

NavMesh::NavMesh(const NavMeshSettings& settings)
    : settings_(Validated(settings)), mesh_(dtAllocNavMesh(), &dtFreeNavMesh) {
    const int maxTiles = settings_.tileColumns() * settings_.tileRows();
    // Tiles and polygons share the 22 bits. With 100 tiles 7 go to the tile index, and the 15 left
    // allow 32768 polygons per tile; more tiles mean fewer polygons in each.
    const int polyBits = kReferenceBits - BitsFor(maxTiles);
    dtNavMeshParams params{};
    params.orig[0] = settings_.bounds.min.x;
    params.orig[1] = settings_.bounds.min.y;
    params.orig[2] = settings_.bounds.min.z;
    params.tileWidth = settings_.tileWorldSize();
    params.tileHeight = settings_.tileWorldSize();
    params.maxTiles = maxTiles;
    params.maxPolys = 1 << polyBits;
    if (!mesh_ || dtStatusFailed(mesh_->init(&params))) {
        throw std::runtime_error("NavMesh: Detour could not set up the mesh");
    }
    builder_ = std::make_unique<NavMeshBuilder>(settings_, params.maxPolys);
}

NavMesh::~NavMesh() = default;

bool NavMesh::Build(const NavGeometry& geometry) {
    return BuildRange(geometry, {0, 0, settings_.tileColumns() - 1, settings_.tileRows() - 1});
}

bool NavMesh::RebuildTiles(const NavGeometry& geometry, const NavBounds& changed) {
    return RebuildTiles(geometry, std::span<const NavBounds>(&changed, 1));
}

bool NavMesh::RebuildTiles(const NavGeometry& geometry, std::span<const NavBounds> changed) {
    std::vector<Tile> tiles;
    for (const NavBounds& region : changed) {
        if (region.IsEmpty()) continue;
        const TileRange range = TilesTouching(region);
        for (int row = range.minRow; row <= range.maxRow; ++row)
            for (int column = range.minColumn; column <= range.maxColumn; ++column) tiles.emplace_back(row, column);
    }
    // No tile touched, say for changes outside the bounds, is a success and leaves the revision
    // alone.
    if (tiles.empty()) return true;
    // Sorting brings equal tiles side by side, as std::unique drops only neighbours that match.
    std::sort(tiles.begin(), tiles.end());
    tiles.erase(std::unique(tiles.begin(), tiles.end()), tiles.end());
    return BuildTiles(geometry, tiles, tileCache_ != nullptr);
}

std::vector<std::vector<unsigned char>> NavMesh::SavedTiles() const {
    std::vector<std::vector<unsigned char>> tiles;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile->header && tile->data) tiles.emplace_back(tile->data, tile->data + tile->dataSize);
    }
    return tiles;
}

bool NavMesh::RestoreTiles(const std::vector<std::vector<unsigned char>>& tiles) {
    std::vector<dtTileRef> added;
    for (const std::vector<unsigned char>& tile : tiles) {
        const int size = static_cast<int>(tile.size());
        if (!NavTileCheck::Sound(tile.data(), tile.size())) break;
        // Detour will own the copy and free it with dtFree, so it must come from dtAlloc. Until
        // addTile succeeds it's still ours, hence the dtFree on failure.
        auto* copy = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
        if (!copy) break;
        std::memcpy(copy, tile.data(), tile.size());
        dtTileRef ref = 0;
        if (dtStatusFailed(mesh_->addTile(copy, size, DT_TILE_FREE_DATA, 0, &ref))) {
            dtFree(copy);
            break;
        }
        added.push_back(ref);
    }
    // A break above leaves `added` short, and then the tiles that did go in are taken out again,
    // so the mesh gets all of them or none.
    if (added.size() == tiles.size()) {
        ++revision_;
        return true;
    }
    for (const dtTileRef ref : added) mesh_->removeTile(ref, nullptr, nullptr);
    return false;
}

int NavMesh::tileCount() const {
    int count = 0;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile->header && tile->header->polyCount > 0) ++count;
    }
    return count;
}

// A tile reads its square plus a border, so the change is widened by that border instead. With
// tiles of 16 from 0 and a border of 2, a change from x = 17 to 20 becomes 15 to 22 and touches
// columns 0 and 1.
NavMesh::TileRange NavMesh::TilesTouching(const NavBounds& changed) const {
    const float tile = settings_.tileWorldSize();
    const float border = builder_->borderWidth();
    const NavBounds& bounds = settings_.bounds;
    const auto index = [&](float world, float origin, int count) {
        const float cell = std::floor((world - origin) / tile);
        // Clamped while still a float, because a far-off value may not fit an int. One step past
        // each end is kept so that a change wholly outside stays outside: left of the bounds both
        // ends are -1, and the trimming below makes that 0 to -1, an empty range.
        return static_cast<int>(std::clamp(cell, -1.0f, static_cast<float>(count)));
    };
    TileRange range{index(changed.min.x - border, bounds.min.x, settings_.tileColumns()),
                    index(changed.min.z - border, bounds.min.z, settings_.tileRows()),
                    index(changed.max.x + border, bounds.min.x, settings_.tileColumns()),
                    index(changed.max.z + border, bounds.min.z, settings_.tileRows())};
    range.minColumn = std::max(range.minColumn, 0);
    range.minRow = std::max(range.minRow, 0);
    range.maxColumn = std::min(range.maxColumn, settings_.tileColumns() - 1);
    range.maxRow = std::min(range.maxRow, settings_.tileRows() - 1);
    return range;
}

bool NavMesh::BuildRange(const NavGeometry& geometry, const TileRange& range) {
    std::vector<Tile> tiles;
    for (int row = range.minRow; row <= range.maxRow; ++row)
        for (int column = range.minColumn; column <= range.maxColumn; ++column) tiles.emplace_back(row, column);
    return BuildTiles(geometry, tiles, false);
}

bool NavMesh::BuildTiles(const NavGeometry& geometry, const std::vector<Tile>& tiles, bool cached) {
    std::vector<std::optional<NavTileData>> data(tiles.size());
    std::vector<std::uint64_t> keys;
    std::vector<std::size_t> toBuild;
    std::vector<bool> built(tiles.size(), false);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (cached) {
            const auto [row, column] = tiles[i];
            keys.push_back(TileKey(geometry, tiles[i]));
            data[i] = tileCache_->LoadTile(keys.back(), column, row);
        }
        if (!data[i]) {
            toBuild.push_back(i);
            built[i] = true;
        }
    }
    std::vector<NavBuildContext::Lines> logs(tiles.size());
    // Nothing in the mesh has changed yet, so an exception from here leaves tiles and revision as
    // they were.
    BuildEach(geometry, tiles, toBuild, data, logs);
    bool allBuilt = true;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        NavBuildContext::Release(logs[i]);
        // Only fresh tiles are stored, and before the move below empties the data.
        if (cached && built[i] && data[i]) tileCache_->StoreTile(keys[i], *data[i]);
        const auto [row, column] = tiles[i];
        // ReplaceTile stands before allBuilt so that one failure doesn't stop later tiles from
        // being swapped in. A tile without data failed to build and keeps its old version; data
        // that is present but empty clears the tile.
        allBuilt = data[i] && ReplaceTile(column, row, std::move(*data[i])) && allBuilt;
    }
    ++revision_;
    return allBuilt;
}

// Builds the tiles at `which` (indices into `tiles`); with many of them, on several threads, each with a builder
// of its own. The tiles are the same either way: each is built from the geometry alone. What each build logs is
// kept in `logs`, to be logged in tile order. A build that throws (out of memory) stops its thread; once every
// thread is done, the first thread's exception is thrown here.
void NavMesh::BuildEach(const NavGeometry& geometry, const std::vector<Tile>& tiles,
                        const std::vector<std::size_t>& which, std::vector<std::optional<NavTileData>>& data,
                        std::vector<NavBuildContext::Lines>& logs) {
    // hardware_concurrency may return 0 when it can't tell, so it counts as at least 1. Fewer than
    // 4 tiles give 0 threads, which the check below treats like one.
    const std::size_t threads =
        std::min({kMostBuildThreads, std::size_t{std::max(1u, std::thread::hardware_concurrency())},
                  which.size() / kLeastTilesPerThread});
    const auto work = [&](NavMeshBuilder& builder, std::size_t first, std::size_t step) {
        // Strided shares: with 2 threads one takes entries 0, 2, 4 and the other 1, 3, 5. No two
        // touch the same element of `data` or `logs`, so no lock is needed.
        for (std::size_t k = first; k < which.size(); k += step) {
            const auto [row, column] = tiles[which[k]];
            data[which[k]] = builder.BuildTile(geometry, column, row);
            logs[which[k]] = builder.BuildLog();
        }
    };
    if (threads <= 1) {
        work(*builder_, 0, 1);
        return;
    }
    std::vector<std::unique_ptr<NavMeshBuilder>> builders;
    for (std::size_t t = 0; t < threads; ++t) {
        builders.push_back(std::make_unique<NavMeshBuilder>(settings_, builder_->maxPolysPerTile()));
        builders.back()->HoldLog();
    }
    std::vector<std::exception_ptr> failures(threads);
    const auto guarded = [&](std::size_t t) {
        try {
            work(*builders[t], t, threads);
        } catch (...) {
            // An exception that left a thread's function would end the program, so it's kept for
            // the caller.
            failures[t] = std::current_exception();
        }
    };
    {
        // Joined as the block ends, also when a thread cannot be started.
        std::vector<std::jthread> running;
        for (std::size_t t = 1; t < threads; ++t) running.emplace_back(guarded, t);
        guarded(0);
    }
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

std::uint64_t NavMesh::TileKey(const NavGeometry& geometry, const Tile& tile) {
    const auto [row, column] = tile;
    // Keyed on the triangles the tile would read. SelectTile overwrites the main builder's
    // selection, so this belongs on the calling thread, before the build.
    return NavBakeCache::TileKey(*this, geometry, builder_->SelectTile(geometry, column, row), column, row);
}

bool NavMesh::ReplaceTile(int column, int row, NavTileData data) {
    const dtTileRef old = mesh_->getTileRefAt(column, row, 0);
    // Detour doesn't take a second tile at the same place, so the old one goes first. With empty
    // data the place then stays bare.
    if (old) mesh_->removeTile(old, nullptr, nullptr);
    if (data.empty()) return true;
    if (dtStatusFailed(mesh_->addTile(data.bytes.get(), data.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        Log::Error("Navigation build: Detour refused tile (" + std::to_string(column) + ", " + std::to_string(row) +
                   ")");
        return false;
    }
    // Detour frees the bytes from now on; until this point `data` still owns them.
    data.bytes.release();
    return true;
}

}  // namespace engine
