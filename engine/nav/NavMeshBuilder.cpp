/*
 * Builds one tile of the navigation mesh from the triangles over it, using Recast, and packs it in
 * Detour's format. BuildTile selects the triangles, Voxelize turns them into walkable cells cut
 * into regions, and Polygonize and Pack turn those into polygons and bytes. The settings common to
 * all tiles are worked out once in the constructor, and TileConfig adds each tile's own box. The
 * selection and the log context are members that every build reuses, so one builder serves one
 * thread at a time.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <memory>
#include <string>

#include "DetourNavMeshBuilder.h"
#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"

namespace engine {
namespace {

// Build quality, in Recast's terms: regions smaller than 8x8 cells are dropped; outlines may stray 1.3
// cells and run at most 12 world units per edge; heights are sampled every 6 cells, to within a cell.
constexpr int kMinRegionSide = 8;
constexpr float kEdgeMaxError = 1.3f;
constexpr float kEdgeMaxLength = 12.0f;
constexpr int kVertsPerPoly = 6;
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailMaxErrorCells = 1.0f;
// Detour only walks polygons with a flag its filter includes; every polygon we make is plain floor.
constexpr unsigned short kWalkFlag = 1;

using HeightfieldPtr = std::unique_ptr<rcHeightfield, decltype(&rcFreeHeightField)>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, decltype(&rcFreeCompactHeightfield)>;
using ContoursPtr = std::unique_ptr<rcContourSet, decltype(&rcFreeContourSet)>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, decltype(&rcFreePolyMesh)>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, decltype(&rcFreePolyMeshDetail)>;

}  // namespace

NavMeshBuilder::NavMeshBuilder(const NavMeshSettings& settings, int maxPolysPerTile)
    : settings_(settings), maxPolysPerTile_(maxPolysPerTile) {
    const float cs = settings.cellSize;
    const float ch = settings.cellHeight;
    base_.cs = cs;
    base_.ch = ch;
    base_.walkableSlopeAngle = settings.agentMaxSlope;
    // Sizes in whole cells, rounded to the strict side: up for height and radius, down for climb.
    // With cells 0.2 high, a height of 1.75 becomes 9 cells and a climb of 0.5 becomes 2; a radius
    // of 0.4 in cells 0.3 wide becomes 2.
    base_.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    base_.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    base_.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    base_.maxEdgeLen = static_cast<int>(kEdgeMaxLength / cs);
    base_.maxSimplificationError = kEdgeMaxError;
    base_.minRegionArea = kMinRegionSide * kMinRegionSide;
    base_.maxVertsPerPoly = kVertsPerPoly;
    base_.tileSize = settings.tileSize;
    // The border lets erosion and regions see past the tile's edge, so that neighbouring tiles
    // meet alike. A radius of 2 cells gives 5, and a tile of 32 cells is then voxelised as 42 by
    // 42.
    base_.borderSize = base_.walkableRadius + 3;
    base_.width = base_.tileSize + 2 * base_.borderSize;
    base_.height = base_.width;
    base_.detailSampleDist = kDetailSampleCells * cs;
    base_.detailSampleMaxError = kDetailMaxErrorCells * ch;
}

bool NavMeshBuilder::Fail(int column, int row, const char* stage) {
    context_.Report(LogLevel::Error, "Navigation build: tile (" + std::to_string(column) + ", " + std::to_string(row) +
                                         ") failed at " + stage);
    return false;
}

float NavMeshBuilder::borderWidth() const {
    return static_cast<float>(base_.borderSize) * base_.cs;
}

// The tile's square grown by the border on all four sides, over the full height of the bounds.
// From 0, with tiles of 9.6 and a border of 1.5, column 1 runs from 8.1 to 20.7, so its box
// overlaps those of its neighbours.
rcConfig NavMeshBuilder::TileConfig(int column, int row) const {
    rcConfig config = base_;
    const float tile = settings_.tileWorldSize();
    const float border = borderWidth();
    const NavBounds& bounds = settings_.bounds;
    config.bmin[0] = bounds.min.x + static_cast<float>(column) * tile - border;
    config.bmin[1] = bounds.min.y;
    config.bmin[2] = bounds.min.z + static_cast<float>(row) * tile - border;
    config.bmax[0] = bounds.min.x + static_cast<float>(column + 1) * tile + border;
    config.bmax[1] = bounds.max.y;
    config.bmax[2] = bounds.min.z + static_cast<float>(row + 1) * tile + border;
    return config;
}

bool NavMeshBuilder::Rasterize(const NavGeometry& geometry, const rcConfig& config, rcHeightfield& solid) {
    // A steeper surface has a smaller normal y: for 45 degrees the limit is about 0.707.
    // Undersides are negative and degenerate triangles 0, so neither passes such a limit.
    const float minNormalY = std::cos(glm::radians(settings_.agentMaxSlope));
    for (const std::uint32_t index : selection_) {
        const NavGeometry::Triangle& t = geometry.triangle(index);
        const bool floor = t.area == NavArea::Walkable && t.normalY > minNormalY;
        // Triangles that aren't floor go in as well, with the null area: they still fill space, so
        // walls and steep slopes block.
        if (!rcRasterizeTriangle(&context_, &t.a.x, &t.b.x, &t.c.x, floor ? RC_WALKABLE_AREA : RC_NULL_AREA, solid,
                                 config.walkableClimb)) {
            return false;
        }
    }
    return true;
}

// The region includes the border, so these are just the triangles BuildTile rasterises. The result
// is the builder's own list and lasts until the next call.
const std::vector<std::uint32_t>& NavMeshBuilder::SelectTile(const NavGeometry& geometry, int column, int row) {
    const rcConfig config = TileConfig(column, row);
    geometry.SelectXZ(
        {{config.bmin[0], config.bmin[1], config.bmin[2]}, {config.bmax[0], config.bmax[1], config.bmax[2]}},
        selection_);
    return selection_;
}

std::optional<NavTileData> NavMeshBuilder::BuildTile(const NavGeometry& geometry, int column, int row) {
    const rcConfig config = TileConfig(column, row);
    SelectTile(geometry, column, row);
    NavTileData data;
    // Nothing over the tile is a good result with empty data, unlike nullopt, which means failure.
    if (selection_.empty()) return data;
    const CompactPtr compact(rcAllocCompactHeightfield(), &rcFreeCompactHeightfield);
    if (!compact) {
        Fail(column, row, "allocating the compact heightfield");
        return std::nullopt;
    }
    if (!Voxelize(geometry, config, column, row, *compact) || !Polygonize(*compact, config, column, row, data)) {
        return std::nullopt;
    }
    return data;
}

// Geometry to the walkable spans of the tile, eroded by the agent radius and cut into regions.
bool NavMeshBuilder::Voxelize(const NavGeometry& geometry, const rcConfig& config, int column, int row,
                              rcCompactHeightfield& compact) {
    HeightfieldPtr solid(rcAllocHeightfield(), &rcFreeHeightField);
    if (!solid || !rcCreateHeightfield(&context_, *solid, config.width, config.height, config.bmin, config.bmax,
                                       config.cs, config.ch)) {
        return Fail(column, row, "creating the heightfield");
    }
    if (!Rasterize(geometry, config, *solid)) return Fail(column, row, "rasterising");
    // The order matters: this filter turns low obstacles such as kerbs walkable, and run after the
    // ledge filter it would undo part of that filter's work. The last one drops floor without
    // headroom.
    rcFilterLowHangingWalkableObstacles(&context_, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context_, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context_, config.walkableHeight, *solid);

    if (!rcBuildCompactHeightfield(&context_, config.walkableHeight, config.walkableClimb, *solid, compact)) {
        return Fail(column, row, "compacting the heightfield");
    }
    // Erosion takes the agent's radius off the floor's edges, so that a path can treat the agent
    // as a point. It comes before the regions, which are to cover only what is left.
    if (!rcErodeWalkableArea(&context_, config.walkableRadius, compact)) return Fail(column, row, "eroding");
    // Layer partitioning: no distance field to build, which keeps a fallen wall's rebuild within its
    // budget, and better shaped polygons than monotone partitioning gives.
    if (!rcBuildLayerRegions(&context_, compact, config.borderSize, config.minRegionArea)) {
        return Fail(column, row, "building regions");
    }
    return true;
}

// Regions to outlines, convex polygons and their height detail, packed for Detour.
bool NavMeshBuilder::Polygonize(rcCompactHeightfield& compact, const rcConfig& config, int column, int row,
                                NavTileData& data) {
    ContoursPtr contours(rcAllocContourSet(), &rcFreeContourSet);
    if (!contours ||
        !rcBuildContours(&context_, compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
        return Fail(column, row, "tracing contours");
    }
    // No floor in this tile: `data` stays empty and the build counts as a success.
    if (contours->nconts == 0) return true;

    PolyMeshPtr polys(rcAllocPolyMesh(), &rcFreePolyMesh);
    if (!polys || !rcBuildPolyMesh(&context_, *contours, config.maxVertsPerPoly, *polys)) {
        return Fail(column, row, "building polygons");
    }
    DetailPtr detail(rcAllocPolyMeshDetail(), &rcFreePolyMeshDetail);
    if (!detail || !rcBuildPolyMeshDetail(&context_, *polys, compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
        return Fail(column, row, "building the detail mesh");
    }
    return Pack(*polys, *detail, column, row, data);
}

bool NavMeshBuilder::Pack(rcPolyMesh& polys, const rcPolyMeshDetail& detail, int column, int row, NavTileData& data) {
    if (polys.npolys == 0) return true;
    // Vertex indices are 16 bits wide and 0xffff marks an unused corner.
    if (polys.nverts >= 0xffff) return Fail(column, row, "packing: more than 65534 vertices in one tile");
    if (polys.npolys > maxPolysPerTile_) return Fail(column, row, "packing: too many polygons in one tile");
    for (int i = 0; i < polys.npolys; ++i) polys.flags[i] = kWalkFlag;

    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // In world units, unlike the cell counts in base_.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentMaxClimb;
    // Detour's tile y runs along world z; ReplaceTile looks the tile up by the same column and
    // row.
    params.tileX = column;
    params.tileY = row;
    // By now these bounds are the tile's bare square: Recast took the border off when it traced
    // the contours.
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = base_.cs;
    params.ch = base_.ch;
    params.buildBvTree = true;

    unsigned char* bytes = nullptr;
    if (!dtCreateNavMeshData(&params, &bytes, &data.size)) return Fail(column, row, "packing the tile data");
    // Detour allocated the block and copied the meshes into it, so they may be freed once `data`
    // owns it.
    data.bytes.reset(bytes);
    return true;
}

}  // namespace engine
