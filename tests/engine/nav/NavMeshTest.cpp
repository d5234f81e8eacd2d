/*
 * Builds navigation meshes from the small test arena and checks what comes out through path and
 * nearest-point queries, Detour's tile refs and the mesh's revision. The wall tests share a
 * fixture whose mesh is built with the wall standing; they then change the geometry and ask the
 * same query object again. Other tests compare two meshes that should agree: rebuilt in part
 * against built afresh, and built in one go against built tile by tile. One test swaps Recast's
 * global allocator and has to put it back. The parameterised cases at the end cover which surfaces
 * become floor and which settings are refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "DetourNavMesh.h"
#include "RecastAlloc.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavQuery.h"
#include "tests/engine/nav/NavTestArena.h"

namespace engine {
namespace {

using test::NavTestArena;

// Half extents of the search box around a point: 1 to each side and 2 up and down.
const glm::vec3 kSearch{1.0f, 2.0f, 1.0f};
// The two ends face each other across the wall at x = -5, where it stands, so the direct line of
// length 10 is open only once the wall is gone.
const glm::vec3 kSouth{-5.0f, 0.0f, -5.0f};
const glm::vec3 kNorth{-5.0f, 0.0f, 5.0f};

// Refs row by row, so index i is column i % columns of row i / columns. Detour gives ref 0 for a
// slot without a tile, and a tile that is removed and added again gets a new ref because its salt
// changes; comparing two lists therefore shows which tiles were replaced.
std::vector<dtTileRef> TileRefs(const NavMesh& mesh) {
    std::vector<dtTileRef> refs;
    for (int row = 0; row < mesh.settings().tileRows(); ++row) {
        for (int column = 0; column < mesh.settings().tileColumns(); ++column) {
            refs.push_back(mesh.detour().getTileRefAt(column, row, 0));
        }
    }
    return refs;
}

class NavMeshWallTest : public ::testing::Test {
  protected:
    // EXPECT, because GoogleTest's fatal ASSERT macros return from the function and cannot be used
    // in a constructor.
    NavMeshWallTest() { EXPECT_TRUE(mesh.Build(NavTestArena::Geometry(true))); }

    // A missing path fails the test here but still yields an empty NavPath, so callers must check
    // the corner count before they use front() or back().
    NavPath PathAcross() const {
        const std::optional<NavPath> path = query.FindPath(kSouth, kNorth, kSearch);
        EXPECT_TRUE(path.has_value());
        return path.value_or(NavPath{});
    }

    NavMesh mesh{NavTestArena::Settings()};
    // Declared after the mesh it queries, since members are initialised in order. The tests keep
    // this one query across rebuilds, so it has to answer from the mesh as it is now.
    NavQuery query{mesh};
};

// The wall ends at x = 5, so a path around it needs a corner beyond that, plus its two ends: three
// corners at least. Going out to x = 5.5 and back is about 24 long, against 10 straight across.
TEST_F(NavMeshWallTest, PathAroundTheWallGoesThroughTheGap) {
    const NavPath path = PathAcross();
    EXPECT_FALSE(path.partial);
    ASSERT_GE(path.corners.size(), 3u);
    bool throughGap = false;
    for (const glm::vec3& corner : path.corners) throughGap = throughGap || corner.x > 5.0f;
    EXPECT_TRUE(throughGap);
    EXPECT_GT(path.Length(), 20.0f);
    EXPECT_NEAR(path.corners.front().x, kSouth.x, 0.01f);
    EXPECT_NEAR(path.corners.back().z, kNorth.z, 0.01f);
}

TEST_F(NavMeshWallTest, RemovingTheWallRebuildsOnlyTouchedTilesAndStraightensThePath) {
    const float before = PathAcross().Length();
    const std::vector<dtTileRef> refsBefore = TileRefs(mesh);
    const std::uint64_t revision = mesh.revision();

    // The bounds tell the mesh where the geometry changed; the geometry passed is the whole new
    // arena, not just the difference.
    ASSERT_TRUE(mesh.RebuildTiles(NavTestArena::Geometry(false), NavTestArena::WallBounds()));

    // With the border a tile reads, the wall (x from -10 to 5, |z| up to 0.25) reaches columns 0 to 3 of
    // row 2 only.
    const std::vector<dtTileRef> refsAfter = TileRefs(mesh);
    const int columns = mesh.settings().tileColumns();
    for (std::size_t i = 0; i < refsAfter.size(); ++i) {
        // Undoes the row by row order of TileRefs: with five columns, index 13 is column 3 of row
        // 2.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const bool touched = column <= 3 && row == 2;
        // Checks both ways: a touched tile must have a new ref, and an untouched one must have
        // kept its old ref.
        EXPECT_EQ(refsAfter[i] != refsBefore[i], touched) << "tile " << column << ", " << row;
    }
    EXPECT_GT(mesh.revision(), revision);

    const NavPath after = PathAcross();
    // Both ends lie at x = -5, so a corner at x >= 0 would mean the path still bends towards the
    // old gap.
    for (const glm::vec3& corner : after.corners) EXPECT_LT(corner.x, 0.0f);
    EXPECT_NEAR(after.Length(), glm::distance(kSouth, kNorth), 0.2f);
    EXPECT_LT(after.Length(), before - 5.0f);
}

TEST(NavMeshBorderTest, RebuildingTouchedTilesGivesTheMeshAFullBuildGives) {
    // A pillar just west of the tile edge at x = -2: the cells east of the edge within an agent radius of
    // it belong to the next tile, which must be rebuilt too when the pillar goes.
    const NavBounds pillar{{-2.4f, 0.0f, -4.0f}, {-2.1f, 2.0f, -3.0f}};
    NavGeometry withPillar = NavTestArena::Geometry(false);
    withPillar.AddBox(pillar, NavArea::NotWalkable);
    NavMesh rebuilt(NavTestArena::Settings());
    ASSERT_TRUE(rebuilt.Build(withPillar));
    ASSERT_TRUE(rebuilt.RebuildTiles(NavTestArena::Geometry(false), pillar));
    NavMesh fresh(NavTestArena::Settings());
    ASSERT_TRUE(fresh.Build(NavTestArena::Geometry(false)));

    const NavQuery a(rebuilt), b(fresh);
    // The probes run over both sides of the tile edge and past the pillar's margin, so a hole left
    // in either tile moves the nearest point away from where the fresh mesh has it.
    for (float x = -4.0f; x <= 0.0f; x += 0.1f) {
        for (float z = -5.0f; z <= -2.0f; z += 0.25f) {
            const std::optional<glm::vec3> p = a.FindNearest({x, 1.0f, z}, kSearch);
            const std::optional<glm::vec3> q = b.FindNearest({x, 1.0f, z}, kSearch);
            ASSERT_TRUE(p && q);
            EXPECT_LT(glm::distance(*p, *q), 1e-3f) << "probe " << x << ", " << z;
        }
    }
}

TEST_F(NavMeshWallTest, ChangesOutsideTheBoundsRebuildNothing) {
    const std::vector<dtTileRef> refs = TileRefs(mesh);
    const std::uint64_t revision = mesh.revision();
    // The arena ends at 12, so a change at 30 touches no tile. The geometry passed has lost its
    // wall as well, yet the tiles stay: the bounds decide what is rebuilt, not a comparison of
    // geometry. Nothing to do counts as success.
    EXPECT_TRUE(mesh.RebuildTiles(NavTestArena::Geometry(false), {{30.0f, 0.0f, 30.0f}, {31.0f, 1.0f, 31.0f}}));
    EXPECT_EQ(TileRefs(mesh), refs);
    EXPECT_EQ(mesh.revision(), revision);
}

TEST_F(NavMeshWallTest, FullBuildReplacesEveryTile) {
    ASSERT_TRUE(mesh.Build(NavTestArena::Geometry(false)));
    EXPECT_NEAR(PathAcross().Length(), glm::distance(kSouth, kNorth), 0.2f);
    // Empty geometry is a valid build that leaves no tiles, so the old floor must be gone and the
    // query must find nothing.
    ASSERT_TRUE(mesh.Build(NavGeometry{}));
    EXPECT_EQ(mesh.tileCount(), 0);
    EXPECT_FALSE(query.FindNearest(kSouth, kSearch).has_value());
}

// A full build of many tiles runs on several threads; each tile is the one a lone build of it makes, and the
// tiles are added in the same order.
TEST(NavMeshBuildTest, AFullBuildIsEveryTileBuiltAlone) {
    const NavGeometry geometry = NavTestArena::Geometry(true);
    NavMesh mesh(NavTestArena::Settings());
    ASSERT_TRUE(mesh.Build(geometry));

    // Takes the polygon limit from the mesh's own builder, so both sides build under the same
    // limits.
    NavMeshBuilder alone(mesh.settings(), mesh.builder().maxPolysPerTile());
    std::vector<std::vector<unsigned char>> tiles;
    for (int row = 0; row < mesh.settings().tileRows(); ++row) {
        for (int column = 0; column < mesh.settings().tileColumns(); ++column) {
            std::optional<NavTileData> tile = alone.BuildTile(geometry, column, row);
            ASSERT_TRUE(tile.has_value());
            // No value means the build failed, while an empty tile is a success without floor.
            // Empty ones are skipped because they have no bytes to restore.
            if (!tile->empty()) tiles.emplace_back(tile->bytes.get(), tile->bytes.get() + tile->size);
        }
    }
    EXPECT_GE(tiles.size(), 16u) << "enough tiles for the build to share out";
    NavMesh fromAlone(NavTestArena::Settings());
    ASSERT_TRUE(fromAlone.RestoreTiles(tiles));
    // Compares the bytes of the tiles and their order, so a full build that added tiles as its
    // threads finished would fail here even with equal contents.
    EXPECT_TRUE(mesh.SavedTiles() == fromAlone.SavedTiles());
}

// Recast's allocator for the next test: out of memory on every thread but the test's own.
std::thread::id gAllocatingThread;
// Throws where an allocator would normally return null, so that an exception starts inside the
// tile build on another thread. The build threads just read gAllocatingThread; it is set before
// they start.
void* AllocOnTheTestThreadOnly(std::size_t size, rcAllocHint) {
    if (std::this_thread::get_id() != gAllocatingThread) throw std::bad_alloc();
    return std::malloc(size);
}
void FreeAllocated(void* p) {
    std::free(p);
}

// A tile build that throws on another thread is thrown to the caller once every thread is done, and the mesh
// builds as before afterwards.
TEST(NavMeshBuildTest, AThrowOnABuildThreadReachesTheCaller) {
    // hardware_concurrency may also return 0 when the count is unknown, which skips the test too.
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "the build runs on one thread here";
    const NavGeometry geometry = NavTestArena::Geometry(true);
    NavMesh mesh(NavTestArena::Settings());
    gAllocatingThread = std::this_thread::get_id();
    rcAllocSetCustom(AllocOnTheTestThreadOnly, FreeAllocated);
    // EXPECT rather than ASSERT: a fatal failure would return before the next line and leave the
    // throwing allocator installed for the tests that follow.
    EXPECT_THROW(mesh.Build(geometry), std::bad_alloc);
    // Null for both functions brings back Recast's default allocator, which the second build needs
    // on its threads.
    rcAllocSetCustom(nullptr, nullptr);
    EXPECT_TRUE(mesh.Build(geometry));
}

// What becomes floor: a walkable top that is flat enough. Each case adds one shape to an empty mesh and
// probes a point on its upper surface.
struct SurfaceCase {
    const char* name;
    std::function<void(NavGeometry&)> add;
    glm::vec3 probe;
    bool walkable;
};
// GoogleTest finds this by its name and prints the case with it instead of dumping the struct's
// bytes.
void PrintTo(const SurfaceCase& c, std::ostream* os) {
    *os << c.name;
}

class NavMeshSurfaceTest : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(NavMeshSurfaceTest, OnlyFlatEnoughWalkableTopsBecomeFloor) {
    NavMesh mesh(NavTestArena::Settings());
    NavGeometry geometry;
    GetParam().add(geometry);
    // The build has to succeed in the refused cases too; an unwalkable shape gives a mesh without
    // floor there, not an error.
    ASSERT_TRUE(mesh.Build(geometry));
    EXPECT_EQ(NavQuery(mesh).IsOnMesh(GetParam().probe, 0.3f), GetParam().walkable);
}

// A 6x6 ramp rising along +x at the given angle, its centre at the origin.
void AddRamp(NavGeometry& geometry, float degrees) {
    // The ramp runs 3 to either side of the origin, so it ends 3 * tan(angle) above and below it:
    // about 1.09 at 20 degrees and 5.2 at 60. At the origin the height is 0 for any angle, which
    // is why both ramp cases can probe there.
    const float rise = 3.0f * std::tan(glm::radians(degrees));
    const glm::vec3 a{-3.0f, -rise, -3.0f}, b{-3.0f, -rise, 3.0f}, c{3.0f, rise, 3.0f}, d{3.0f, rise, -3.0f};
    // Both triangles are wound so that their normals point up. Reversed, they would be refused
    // like the UpsideDownTriangle case, whatever the slope.
    geometry.AddTriangle(a, b, c);
    geometry.AddTriangle(a, c, d);
}

// The two ramps bracket the slope limit, which the arena settings leave at its default. The
// upside-down case is a flat square at y = 0 whose winding makes the normals point down, so
// flatness alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshSurfaceTest,
    ::testing::Values(SurfaceCase{"WalkableBox",
                                  [](NavGeometry& g) {
                                      g.AddBox(NavBounds{{-3, -1, -3}, {3, 0, 3}});
                                  },
                                  {0, 0, 0},
                                  true},
                      SurfaceCase{"NotWalkableBox",
                                  [](NavGeometry& g) {
                                      g.AddBox(NavBounds{{-3, -1, -3}, {3, 0, 3}}, NavArea::NotWalkable);
                                  },
                                  {0, 0, 0},
                                  false},
                      SurfaceCase{"GentleRamp", [](NavGeometry& g) { AddRamp(g, 20.0f); }, {0, 0, 0}, true},
                      SurfaceCase{"SteepRamp", [](NavGeometry& g) { AddRamp(g, 60.0f); }, {0, 0, 0}, false},
                      SurfaceCase{"UpsideDownTriangle",
                                  [](NavGeometry& g) {
                                      g.AddTriangle({-3, 0, -3}, {3, 0, -3}, {-3, 0, 3});
                                      g.AddTriangle({3, 0, -3}, {3, 0, 3}, {-3, 0, 3});
                                  },
                                  {0, 0, 0},
                                  false}),
    [](const ::testing::TestParamInfo<SurfaceCase>& info) { return std::string(info.param.name); });

// The field is the name the message must give, which need not be the one that was changed:
// widening the bounds to x = 10000 is reported as a tileSize problem, because it makes too many
// tiles of that size.
struct SettingsCase {
    const char* field;
    std::function<void(NavMeshSettings&)> spoil;
};
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.field;
}

class NavMeshSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(NavMeshSettingsTest, BadValueIsNamedAndRefused) {
    NavMeshSettings settings = NavTestArena::Settings();
    // The settings must be sound to begin with, so that the one problem counted below comes from
    // the spoiled value.
    ASSERT_TRUE(settings.Problems().empty());
    GetParam().spoil(settings);
    const std::vector<std::string> problems = settings.Problems();
    ASSERT_EQ(problems.size(), 1u);
    const std::string field = std::string("NavMeshSettings.") + GetParam().field + ":";
    EXPECT_NE(problems[0].find(field), std::string::npos) << problems[0];
    // Caught by hand instead of with EXPECT_THROW, because the exception's text has to name the
    // field as well.
    try {
        NavMesh mesh(settings);
        FAIL() << "bad settings were accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(field), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshSettingsTest,
    ::testing::Values(SettingsCase{"cellSize", [](NavMeshSettings& s) { s.cellSize = 0.0f; }},
                      SettingsCase{"cellHeight", [](NavMeshSettings& s) { s.cellHeight = -0.1f; }},
                      SettingsCase{"agentRadius", [](NavMeshSettings& s) { s.agentRadius = -1.0f; }},
                      SettingsCase{"agentMaxSlope", [](NavMeshSettings& s) { s.agentMaxSlope = 90.0f; }},
                      SettingsCase{"agentHeight", [](NavMeshSettings& s) { s.agentHeight = 0.2f; }},
                      SettingsCase{"tileSize", [](NavMeshSettings& s) { s.tileSize = 4; }},
                      SettingsCase{"tileSize", [](NavMeshSettings& s) { s.bounds.max.x = 10000.0f; }},
                      SettingsCase{"bounds", [](NavMeshSettings& s) { s.bounds.max.y = s.bounds.min.y; }},
                      SettingsCase{"bounds", [](NavMeshSettings& s) { s.bounds.max.y = 1000.0f; }}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) {
        // Test names must be unique and two fields come twice, so the index is added: tileSize5
        // and tileSize6.
        return std::string(info.param.field) + std::to_string(info.index);
    });

}  // namespace
}  // namespace engine
