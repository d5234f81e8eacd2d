/*
 * Checks that baked navigation meshes and rebuilt tiles come back from disk as they were stored,
 * and that a spoiled file is turned down with one warning and replaced. The fixture gives each
 * test its own directory with a cache over it. Whole meshes go through Load, then Build and Store
 * on a miss; tiles go through RebuildTiles on a mesh that was handed the cache. Results are
 * compared as saved tile bytes or file bytes, so the checks rely on a bake giving the same bytes
 * for the same input. The damage tests store first, spoil the file, and only then start capturing
 * the log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DetourNavMesh.h"
#include "engine/core/Log.h"
#include "engine/nav/NavBakeCache.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavQuery.h"
#include "tests/engine/nav/NavTestArena.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using test::NavTestArena;
using Bytes = std::vector<char>;

// A file that cannot be opened reads as empty, because the stream buffer then yields no
// characters.
Bytes Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation matters when the new bytes are fewer than the old: without it the tail of the old
// file could stay behind. The temporary stream closes at the end of the statement, so the file is
// complete on return.
void Write(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<long>(bytes.size()));
}

class NavBakeCacheTest : public ::testing::Test {
  protected:
    NavBakeCacheTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes that run at the same time out of each other's
        // directories.
        std::string name = "stickblast-navcache-" + std::string(info->name()) + "-" + std::to_string(::getpid());
        // Parameterised tests have names such as "IsIgnoredAndRewritten/Empty"; the slash would
        // otherwise be taken as a subdirectory.
        for (char& c : name) c = c == '/' ? '_' : c;
        dir = std::filesystem::temp_directory_path() / name;
        // An earlier process with the same id may have left files here, and a stale entry would
        // turn an expected miss into a hit. Removing a path that does not exist is not an error.
        std::filesystem::remove_all(dir);
        cache = std::make_unique<NavBakeCache>(dir);
    }
    ~NavBakeCacheTest() override { std::filesystem::remove_all(dir); }

    // A fresh mesh of the test arena, filled from the cache or built and stored, as a first build does.
    NavMesh& FirstBuild(const NavGeometry& geometry, bool& fromCache) {
        // Each mesh has its own allocation, so references returned earlier stay valid when the
        // vector grows.
        meshes.push_back(std::make_unique<NavMesh>(NavTestArena::Settings()));
        NavMesh& mesh = *meshes.back();
        fromCache = cache->Load(mesh, geometry);
        if (!fromCache) {
            // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros return without a value
            // and cannot stand in a function that returns one.
            EXPECT_TRUE(mesh.Build(geometry));
            cache->Store(mesh, geometry);
        }
        return mesh;
    }

    std::filesystem::path dir;
    std::unique_ptr<NavBakeCache> cache;
    // Declared after the cache and so destroyed before it: a mesh may have been given a raw
    // pointer to that cache.
    std::vector<std::unique_ptr<NavMesh>> meshes;
    const NavGeometry withWall = NavTestArena::Geometry(true);
};

TEST_F(NavBakeCacheTest, ASecondBuildReadsTheSameMeshBack) {
    // Starts as the opposite of what is expected, so the first check proves that FirstBuild set
    // it.
    bool fromCache = true;
    NavMesh& built = FirstBuild(withWall, fromCache);
    EXPECT_FALSE(fromCache);
    NavMesh& read = FirstBuild(withWall, fromCache);
    EXPECT_TRUE(fromCache);
    EXPECT_EQ(read.SavedTiles(), built.SavedTiles());
    EXPECT_EQ(read.tileCount(), built.tileCount());
    // The read mesh is walked like the built one: round the wall's end.
    const NavQuery query(read);
    // The two ends are 10 apart in a straight line, with the wall between them. A length above 20
    // shows that the path goes round the wall and does not cut through it.
    const auto path = query.FindPath({-5.0f, 0.0f, -5.0f}, {-5.0f, 0.0f, 5.0f}, {1.0f, 2.0f, 1.0f});
    ASSERT_TRUE(path);
    EXPECT_FALSE(path->partial);
    EXPECT_GT(path->Length(), 20.0f);
}

// Anything the bake reads makes another entry: a stored mesh is never served for other geometry or
// settings.
TEST_F(NavBakeCacheTest, OtherGeometryOrSettingsHaveTheirOwnEntry) {
    bool fromCache = true;
    FirstBuild(withWall, fromCache);
    const NavGeometry open = NavTestArena::Geometry(false);
    // Never built: naming a file and trying to load it need only the settings the mesh was made
    // with.
    NavMesh mesh(NavTestArena::Settings());
    EXPECT_NE(cache->FileFor(mesh, open), cache->FileFor(mesh, withWall));
    EXPECT_FALSE(cache->Load(mesh, open));

    NavMeshSettings wider = NavTestArena::Settings();
    wider.agentRadius = 0.75f;
    NavMesh widerMesh(wider);
    EXPECT_NE(cache->FileFor(widerMesh, withWall), cache->FileFor(mesh, withWall));
    EXPECT_FALSE(cache->Load(widerMesh, withWall));
    // A miss has to leave the mesh without tiles, because the caller goes on to build into it.
    EXPECT_EQ(widerMesh.tileCount(), 0);
}

// The wall falls: the four tiles it reached are rebuilt over the open floor.
class NavBakeCacheTileTest : public NavBakeCacheTest {
  protected:
    NavMesh& FallenWall(bool cached) {
        meshes.push_back(std::make_unique<NavMesh>(NavTestArena::Settings()));
        NavMesh& mesh = *meshes.back();
        EXPECT_TRUE(mesh.Build(withWall));
        // Attached only after the full build, so whatever lands in the directory comes from the
        // rebuild below.
        if (cached) mesh.SetTileCache(cache.get());
        EXPECT_TRUE(mesh.RebuildTiles(open, NavTestArena::WallBounds()));
        return mesh;
    }
    // Directory iteration has no set order. Sorting lets two listings be compared and makes
    // front() pick the same file each time.
    std::vector<std::filesystem::path> TileFiles() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    const NavGeometry open = NavTestArena::Geometry(false);
};

TEST_F(NavBakeCacheTileTest, RebuiltTilesAreKeptAndReadBackAsBuilt) {
    // The reference result, built with no cache attached.
    const std::vector<std::vector<unsigned char>> built = FallenWall(false).SavedTiles();
    // The directory is still empty here, so this run builds the tiles and stores them; the next
    // cached run is the one that reads.
    EXPECT_EQ(FallenWall(true).SavedTiles(), built);
    const std::vector<std::filesystem::path> files = TileFiles();
    ASSERT_EQ(files.size(), 4u) << "one file per rebuilt tile";
    // Comparing bytes alone would miss a tile that was needlessly built and stored again with the
    // same content. The write times show that.
    std::vector<std::filesystem::file_time_type> written;
    for (const auto& file : files) written.push_back(std::filesystem::last_write_time(file));

    const ::test::LogSince log(LogLevel::Warning);
    EXPECT_EQ(FallenWall(true).SavedTiles(), built);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(TileFiles(), files);
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(std::filesystem::last_write_time(files[i]), written[i]) << "read, not built and written again";
}

// A tile over other geometry or in another place has its own entry.
TEST_F(NavBakeCacheTileTest, TheKeyIsTheTilesPlaceAndTheTrianglesItReads) {
    const NavMesh mesh(NavTestArena::Settings());
    const std::vector<std::uint32_t> floor = {0, 1};
    const std::vector<std::uint32_t> more = {0, 1, 2};
    // The index list picks which triangles of the geometry count, here the first two, and the last
    // two arguments are the tile's place.
    const std::uint64_t key = NavBakeCache::TileKey(mesh, open, floor, 1, 2);
    EXPECT_EQ(NavBakeCache::TileKey(mesh, open, floor, 1, 2), key);
    EXPECT_NE(NavBakeCache::TileKey(mesh, open, more, 1, 2), key);
    // The same two numbers swapped: a key that merely added them would not tell these places
    // apart.
    EXPECT_NE(NavBakeCache::TileKey(mesh, open, floor, 2, 1), key);
    NavGeometry moved;
    // Same indices, but one corner raised by 0.01. The key must therefore come from the corners
    // themselves, not only from the indices.
    moved.AddTriangle(open.triangle(0).a + glm::vec3(0.0f, 0.01f, 0.0f), open.triangle(0).b, open.triangle(0).c);
    moved.AddTriangle(open.triangle(1).a, open.triangle(1).b, open.triangle(1).c);
    EXPECT_NE(NavBakeCache::TileKey(mesh, moved, floor, 1, 2), key);
}

// One way to spoil a file, applied in place to its bytes. The name ends up in the test's name, so
// it has to be unique and made of letters, digits or underscores.
struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name in its messages.
void PrintTo(const Damage& c, std::ostream* os) {
    *os << c.name;
}

class NavBakeCacheDamageTest : public NavBakeCacheTest, public ::testing::WithParamInterface<Damage> {};

// A damaged file is ignored with a warning, leaves the mesh empty for the build, and is written again whole.
TEST_P(NavBakeCacheDamageTest, IsIgnoredAndRewritten) {
    bool fromCache = true;
    NavMesh& built = FirstBuild(withWall, fromCache);
    const std::filesystem::path file = cache->FileFor(built, withWall);
    const Bytes sound = Read(file);
    Bytes damaged = sound;
    GetParam().apply(damaged);
    Write(file, damaged);

    const ::test::LogSince log(LogLevel::Warning);
    NavMesh mesh(NavTestArena::Settings());
    // Called directly and not through FirstBuild, which would build at once and hide whether the
    // refused load left tiles behind.
    const bool loaded = cache->Load(mesh, withWall);
    const std::vector<std::string> warnings = log.lines();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(mesh.tileCount(), 0);
    // Stops the test here on a wrong count, since the next line reads the first element.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos);

    FirstBuild(withWall, fromCache);
    EXPECT_FALSE(fromCache);
    EXPECT_EQ(Read(file), sound);
}

// Shared by the mesh and tile suites. The edits index into the bytes and so need a file that is
// not empty. For 300 bytes, Truncated keeps 150 and FlippedByte changes one bit of byte 100; XOR
// is sure to alter the value, where assigning a fixed one might not.
const auto kDamages = ::testing::Values(
    Damage{"Empty", [](Bytes& b) { b.clear(); }}, Damage{"Truncated", [](Bytes& b) { b.resize(b.size() / 2); }},
    Damage{"FlippedByte", [](Bytes& b) { b[b.size() / 3] ^= 0x40; }},
    Damage{"WrongMagic", [](Bytes& b) { b[0] = 'X'; }}, Damage{"TrailingJunk", [](Bytes& b) { b.push_back('!'); }});

INSTANTIATE_TEST_SUITE_P(NavBakeCache, NavBakeCacheDamageTest, kDamages,
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

class NavBakeCacheTileDamageTest : public NavBakeCacheTileTest, public ::testing::WithParamInterface<Damage> {};

// A damaged tile file is ignored with a warning, the tile built as without a cache and its file written again whole.
TEST_P(NavBakeCacheTileDamageTest, IsIgnoredAndRewritten) {
    const std::vector<std::vector<unsigned char>> built = FallenWall(true).SavedTiles();
    // Only one of the tile files is spoiled. The others still load quietly, which is why exactly
    // one warning is expected below.
    const std::filesystem::path file = TileFiles().front();
    const Bytes sound = Read(file);
    Bytes damaged = sound;
    GetParam().apply(damaged);
    Write(file, damaged);

    const ::test::LogSince log(LogLevel::Warning);
    EXPECT_EQ(FallenWall(true).SavedTiles(), built);
    const std::vector<std::string> warnings = log.lines();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos);
    EXPECT_EQ(Read(file), sound);
}

INSTANTIATE_TEST_SUITE_P(NavBakeCache, NavBakeCacheTileDamageTest, kDamages,
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A tile file whose checksum holds but whose polygon names a corner the tile does not have is refused like a
// damaged one, never handed to Detour.
TEST_F(NavBakeCacheTileTest, AWellFormedFileWithABadIndexIsRebuilt) {
    const std::vector<std::vector<unsigned char>> built = FallenWall(true).SavedTiles();
    const std::filesystem::path file = TileFiles().front();
    // The key is read back from the file name as hexadecimal: the stem "tile-1f" would give "1f",
    // which is 31.
    const std::uint64_t key = std::stoull(file.stem().string().substr(std::string("tile-").size()), nullptr, 16);
    const Bytes stored = Read(file);
    dtMeshHeader header;
    constexpr std::size_t kFirstTile = 24;  // past the magic, the key, the tile count and the tile's size
    ASSERT_GT(stored.size(), kFirstTile + sizeof header);
    // Copied out because a char buffer promises no alignment for the header type.
    std::memcpy(&header, stored.data() + kFirstTile, sizeof header);
    std::optional<NavTileData> tile = cache->LoadTile(key, header.x, header.y);
    ASSERT_TRUE(tile && !tile->empty());
    // A Detour tile holds its header, then the vertices at 12 bytes each (three floats), then the
    // polygons, with each part padded to a multiple of 4: a size of 101 would become 104. The last
    // term reaches the first corner index of the first polygon.
    const std::size_t firstCorner =
        ((sizeof header + 3) & ~std::size_t{3}) + ((12u * header.vertCount + 3) & ~3u) + offsetof(dtPoly, verts);
    // Valid corners run from 0 to vertCount - 1, so vertCount itself is the first one out of
    // range.
    const auto corner = static_cast<unsigned short>(header.vertCount);
    std::memcpy(tile->bytes.get() + firstCorner, &corner, sizeof corner);
    // Stored through the cache and not with Write, so that the file is well formed around the bad
    // index and only a look at the polygons can refuse it.
    cache->StoreTile(key, *tile);

    const ::test::LogSince log(LogLevel::Warning);
    EXPECT_EQ(FallenWall(true).SavedTiles(), built);
    const std::vector<std::string> warnings = log.lines();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos);
}

}  // namespace
}  // namespace engine
