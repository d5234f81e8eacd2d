#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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

Bytes Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<long>(bytes.size()));
}

class NavBakeCacheTest : public ::testing::Test {
  protected:
    NavBakeCacheTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "stickblast-navcache-" + std::string(info->name()) + "-" + std::to_string(::getpid());
        for (char& c : name) c = c == '/' ? '_' : c;
        dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir);
        cache = std::make_unique<NavBakeCache>(dir);
    }
    ~NavBakeCacheTest() override { std::filesystem::remove_all(dir); }

    // A fresh mesh of the test arena, filled from the cache or built and stored, as a first build does.
    NavMesh& FirstBuild(const NavGeometry& geometry, bool& fromCache) {
        meshes.push_back(std::make_unique<NavMesh>(NavTestArena::Settings()));
        NavMesh& mesh = *meshes.back();
        fromCache = cache->Load(mesh, geometry);
        if (!fromCache) {
            EXPECT_TRUE(mesh.Build(geometry));
            cache->Store(mesh, geometry);
        }
        return mesh;
    }

    std::filesystem::path dir;
    std::unique_ptr<NavBakeCache> cache;
    std::vector<std::unique_ptr<NavMesh>> meshes;
    const NavGeometry withWall = NavTestArena::Geometry(true);
};

TEST_F(NavBakeCacheTest, ASecondBuildReadsTheSameMeshBack) {
    bool fromCache = true;
    NavMesh& built = FirstBuild(withWall, fromCache);
    EXPECT_FALSE(fromCache);
    NavMesh& read = FirstBuild(withWall, fromCache);
    EXPECT_TRUE(fromCache);
    EXPECT_EQ(read.SavedTiles(), built.SavedTiles());
    EXPECT_EQ(read.tileCount(), built.tileCount());
    // The read mesh is walked like the built one: round the wall's end.
    const NavQuery query(read);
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
    NavMesh mesh(NavTestArena::Settings());
    EXPECT_NE(cache->FileFor(mesh, open), cache->FileFor(mesh, withWall));
    EXPECT_FALSE(cache->Load(mesh, open));

    NavMeshSettings wider = NavTestArena::Settings();
    wider.agentRadius = 0.75f;
    NavMesh widerMesh(wider);
    EXPECT_NE(cache->FileFor(widerMesh, withWall), cache->FileFor(mesh, withWall));
    EXPECT_FALSE(cache->Load(widerMesh, withWall));
    EXPECT_EQ(widerMesh.tileCount(), 0);
}

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
};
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
    const bool loaded = cache->Load(mesh, withWall);
    const std::vector<std::string> warnings = log.lines();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(mesh.tileCount(), 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos);

    FirstBuild(withWall, fromCache);
    EXPECT_FALSE(fromCache);
    EXPECT_EQ(Read(file), sound);
}

INSTANTIATE_TEST_SUITE_P(NavBakeCache, NavBakeCacheDamageTest,
                         ::testing::Values(Damage{"Empty", [](Bytes& b) { b.clear(); }},
                                           Damage{"Truncated", [](Bytes& b) { b.resize(b.size() / 2); }},
                                           Damage{"FlippedByte", [](Bytes& b) { b[b.size() / 3] ^= 0x40; }},
                                           Damage{"WrongMagic", [](Bytes& b) { b[0] = 'X'; }},
                                           Damage{"TrailingJunk", [](Bytes& b) { b.push_back('!'); }}),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
