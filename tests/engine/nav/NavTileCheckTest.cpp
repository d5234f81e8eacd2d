/*
 * Takes the bytes of a tile the mesh has built and checks that NavTileCheck accepts them as they
 * are and refuses them after one change. The Tile helper works out where each section of the data
 * starts from the counts in the header, and Edit rewrites one record there. Each damage case gets
 * a freshly built tile, so the changes never add up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DetourNavMesh.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTileCheck.h"
#include "tests/engine/nav/NavTestArena.h"

namespace engine {
namespace {

using test::NavTestArena;
using Bytes = std::vector<unsigned char>;

// Detour pads the sections of a tile to 4 bytes. Rounds up to the next multiple: 5 becomes 8, and
// 8 stays 8.
std::size_t Align4(std::size_t size) {
    return (size + 3) & ~std::size_t{3};
}

// A tile's data with its header and sections at hand, to be damaged one field at a time.
struct Tile {
    Bytes bytes;

    // Copied out afresh on each call, so the offsets below follow the counts as they stand in the
    // bytes; a changed count moves the sections after it.
    dtMeshHeader header() const {
        dtMeshHeader h;
        std::memcpy(&h, bytes.data(), sizeof h);
        return h;
    }
    // The sections follow one another as header, vertices, polygons, links, detail meshes, detail
    // vertices, detail triangles and tree nodes. Each offset adds the padded sizes before it; a
    // vertex is three floats, hence 12 bytes.
    std::size_t polygons() const { return Align4(sizeof(dtMeshHeader)) + Align4(12u * header().vertCount); }
    std::size_t details() const {
        return polygons() + Align4(sizeof(dtPoly) * header().polyCount) +
               Align4(sizeof(dtLink) * header().maxLinkCount);
    }
    std::size_t triangles() const {
        return details() + Align4(sizeof(dtPolyDetail) * header().detailMeshCount) +
               Align4(12u * header().detailVertCount);
    }
    // A detail triangle is 4 bytes: three corner indices and a byte of flags.
    std::size_t nodes() const { return triangles() + Align4(4u * header().detailTriCount); }

    // Reads the value of T at `at`, lets `change` alter it and writes it back.
    template <class T>
    void Edit(std::size_t at, const std::function<void(T&, const dtMeshHeader&)>& change) {
        T value;
        // Goes through memcpy because the byte vector holds no T object to refer to. The header
        // handed to `change` is a copy read before the write, so even an edit of the header itself
        // sees the old counts there.
        std::memcpy(&value, bytes.data() + at, sizeof value);
        change(value, header());
        std::memcpy(bytes.data() + at, &value, sizeof value);
    }
};

Tile BuiltTile() {
    NavMesh mesh(NavTestArena::Settings());
    EXPECT_TRUE(mesh.Build(NavTestArena::Geometry(true)));
    // The bytes are copied into the Tile, so they outlive the local mesh.
    return Tile{mesh.SavedTiles().front()};
}

TEST(NavTileCheckTest, ABuiltTileIsSound) {
    const Tile tile = BuiltTile();
    // Polygons and tree nodes must exist, or the cases that damage the first of them would write
    // over some other section.
    ASSERT_GT(tile.header().polyCount, 0);
    ASSERT_GT(tile.header().bvNodeCount, 0);
    EXPECT_TRUE(NavTileCheck::Sound(tile.bytes.data(), tile.bytes.size()));
}

struct Damage {
    const char* name;
    std::function<void(Tile&)> apply;
};

class NavTileCheckDamageTest : public ::testing::TestWithParam<Damage> {};

// Each index Detour follows without a check, pointed outside what it indexes.
TEST_P(NavTileCheckDamageTest, IsRefused) {
    Tile tile = BuiltTile();
    GetParam().apply(tile);
    EXPECT_FALSE(NavTileCheck::Sound(tile.bytes.data(), tile.bytes.size()));
}

// Most cases use the first value out of range, so a check that is off by one lets them through.
// Offsets come from the undamaged header, as each case makes a single edit.
INSTANTIATE_TEST_SUITE_P(
    NavTileCheck, NavTileCheckDamageTest,
    ::testing::Values(
        Damage{"Truncated", [](Tile& t) { t.bytes.resize(t.bytes.size() - 4); }},
        Damage{
            "NoLinks",
            [](Tile& t) { t.Edit<dtMeshHeader>(0, [](dtMeshHeader& h, const dtMeshHeader&) { h.maxLinkCount = 0; }); }},
        Damage{"CornerPastTheVertices",
               [](Tile& t) {
                   t.Edit<dtPoly>(t.polygons(), [](dtPoly& p, const dtMeshHeader& h) {
                       // Corners index the vertices from 0 to vertCount - 1, so vertCount is the
                       // first one outside.
                       p.verts[0] = static_cast<unsigned short>(h.vertCount);
                   });
               }},
        Damage{"TooManyCorners",
               [](Tile& t) {
                   t.Edit<dtPoly>(t.polygons(),
                                  [](dtPoly& p, const dtMeshHeader&) { p.vertCount = DT_VERTS_PER_POLYGON + 1; });
               }},
        Damage{"NeighbourPastThePolygons",
               [](Tile& t) {
                   t.Edit<dtPoly>(t.polygons(), [](dtPoly& p, const dtMeshHeader& h) {
                       // Detour stores a neighbour as its index plus one and keeps 0 for none. The
                       // last polygon is therefore polyCount, and polyCount + 1 is the first bad
                       // value.
                       p.neis[0] = static_cast<unsigned short>(h.polyCount + 1);
                   });
               }},
        Damage{"DetailMeshPastItsTriangles",
               [](Tile& t) {
                   t.Edit<dtPolyDetail>(t.details(), [](dtPolyDetail& d, const dtMeshHeader& h) {
                       // The range of triangles now starts where the section ends, so already its
                       // first triangle lies outside.
                       d.triBase = static_cast<unsigned int>(h.detailTriCount);
                   });
               }},
        Damage{"DetailTrianglePastItsVertices",
               [](Tile& t) {
                   // The first byte is a corner index, counted through the polygon's own corners
                   // and then its detail vertices; 255 is past both.
                   t.Edit<unsigned char>(t.triangles(), [](unsigned char& v, const dtMeshHeader&) { v = 255; });
               }},
        Damage{"TreeLeafPastThePolygons",
               [](Tile& t) {
                   // A value of 0 or more marks a leaf and is its polygon's index.
                   t.Edit<dtBVNode>(t.nodes(), [](dtBVNode& n, const dtMeshHeader& h) { n.i = h.polyCount; });
               }},
        Damage{"TreeEscapePastTheEnd",
               [](Tile& t) {
                   // A negative value marks an inner node and says how many nodes to skip when its
                   // box is missed. From the root, bvNodeCount leads exactly to the end, so one
                   // more is the first that overshoots.
                   t.Edit<dtBVNode>(t.nodes(), [](dtBVNode& n, const dtMeshHeader& h) { n.i = -(h.bvNodeCount + 1); });
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
