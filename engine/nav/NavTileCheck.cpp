/*
 * Checks a block of bytes against the layout of a Detour tile without changing it. The header
 * comes first, then whether its counts fit the block, and only then the indices stored in
 * polygons, detail meshes, connections and tree nodes. That order must stay: the arrays are copied
 * out by the header's counts, and later checks index them by ranges that earlier ones proved.
 * Vertices and links are passed over by their size alone.
 */
#include "engine/nav/NavTileCheck.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "DetourNavMesh.h"

namespace engine {
namespace {

std::int64_t Align4(std::int64_t size) {
    // Adding 3 and clearing the low two bits rounds up to a multiple of 4: 13 becomes 16, and 16
    // stays 16.
    return (size + 3) & ~std::int64_t{3};
}

// The sections of a tile's data, in Detour's order, each padded to 4 bytes; reads copies, so the data needs no
// alignment.
class Sections {
  public:
    explicit Sections(const unsigned char* data) : data_(data) {}
    template <class T>
    std::vector<T> Take(int count) {
        // The count must not be negative and its bytes must lie inside the block; nothing is
        // tested here, so HeaderSound has to pass first.
        std::vector<T> items(static_cast<std::size_t>(count));
        if (!items.empty()) std::memcpy(items.data(), data_ + at_, items.size() * sizeof(T));
        Skip(std::int64_t{sizeof(T)} * count);
        return items;
    }
    void Skip(std::int64_t bytes) { at_ += Align4(bytes); }

  private:
    const unsigned char* data_;
    std::int64_t at_ = 0;
};

// The bytes the header's counts need.
std::int64_t Needed(const dtMeshHeader& h) {
    // Summed in 64 bits, since a count read from the data can be huge: 400 million vertices of 12
    // bytes already pass the 32-bit range.
    return Align4(sizeof(dtMeshHeader)) + Align4(std::int64_t{12} * h.vertCount) +
           Align4(std::int64_t{sizeof(dtPoly)} * h.polyCount) + Align4(std::int64_t{sizeof(dtLink)} * h.maxLinkCount) +
           Align4(std::int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount) +
           Align4(std::int64_t{12} * h.detailVertCount) + Align4(std::int64_t{4} * h.detailTriCount) +
           Align4(std::int64_t{sizeof(dtBVNode)} * h.bvNodeCount) +
           Align4(std::int64_t{sizeof(dtOffMeshConnection)} * h.offMeshConCount);
}

bool HeaderSound(const dtMeshHeader& h, std::size_t size) {
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    // Negative counts are refused before the sizes are added up, as one would lower the sum and
    // hide another section that is too long.
    for (const int count : {h.vertCount, h.polyCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                            h.bvNodeCount, h.offMeshConCount, h.offMeshBase})
        if (count < 0) return false;
    // Adding a tile threads its links into a free list, starting with the last.
    if (h.maxLinkCount < 1) return false;
    // Bytes left over after the last section are allowed.
    return Needed(h) <= static_cast<std::int64_t>(size);
}

// A ground polygon has a detail mesh; an off-mesh one is a connection of the tile's.
bool PolygonSound(const dtMeshHeader& h, const dtPoly& p, int index) {
    // The corner and neighbour arrays of a polygon have this fixed length, and the loop below runs
    // over them by vertCount.
    if (p.vertCount > DT_VERTS_PER_POLYGON) return false;
    if (p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        // Polygon i belongs to connection i - offMeshBase: with a base of 10 and 3 connections,
        // only polygons 10 to 12 may be of this type.
        if (p.vertCount != 2 || index < h.offMeshBase || index - h.offMeshBase >= h.offMeshConCount) return false;
    } else if (p.vertCount < 3 || index >= h.detailMeshCount) {
        return false;
    }
    for (int j = 0; j < p.vertCount; ++j) {
        const unsigned short neighbour = p.neis[j];
        if (p.verts[j] >= h.vertCount) return false;
        // A neighbour inside the tile is stored as its index plus one, with 0 for none, so
        // polyCount itself is valid: of 5 polygons, the value 5 names the last.
        if ((neighbour & DT_EXT_LINK) == 0 && neighbour > h.polyCount) return false;
    }
    return true;
}

// A detail mesh's triangles name the polygon's corners first, then its own vertices.
bool DetailSound(const dtMeshHeader& h, const dtPoly& p, const dtPolyDetail& d,
                 const std::vector<unsigned char>& triangles) {
    // Widened before adding, because a base near the top of 32 bits would wrap round to a small
    // sum and pass.
    if (std::uint64_t{d.vertBase} + d.vertCount > static_cast<std::uint64_t>(h.detailVertCount)) return false;
    if (std::uint64_t{d.triBase} + d.triCount > static_cast<std::uint64_t>(h.detailTriCount)) return false;
    for (std::size_t t = d.triBase; t < std::size_t{d.triBase} + d.triCount; ++t)
        for (std::size_t k = 0; k < 3; ++k)
            if (triangles[t * 4 + k] >= p.vertCount + d.vertCount) return false;
    return true;
}

// A leaf names a polygon; any other node the number of nodes to skip to leave its subtree.
bool TreeSound(const dtMeshHeader& h, const std::vector<dtBVNode>& nodes) {
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const std::int64_t i = nodes[n].i;
        // A skip is stored as a negative number, so subtracting it moves forward. Among 7 nodes,
        // -5 at node 2 leads to 7, just past the end, and passes; -6 would lead to 8 and fails.
        if (i >= 0 ? i >= h.polyCount : static_cast<std::int64_t>(n) - i > h.bvNodeCount) return false;
    }
    return true;
}

}  // namespace

bool NavTileCheck::Sound(const unsigned char* data, std::size_t size) {
    if (size < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (!HeaderSound(h, size)) return false;
    Sections sections(data);
    // These steps must follow the order and sizes that Needed adds up, or every later section is
    // read from the wrong place.
    sections.Skip(sizeof(dtMeshHeader));
    sections.Skip(std::int64_t{12} * h.vertCount);
    const std::vector<dtPoly> polygons = sections.Take<dtPoly>(h.polyCount);
    sections.Skip(std::int64_t{sizeof(dtLink)} * h.maxLinkCount);
    const std::vector<dtPolyDetail> details = sections.Take<dtPolyDetail>(h.detailMeshCount);
    sections.Skip(std::int64_t{12} * h.detailVertCount);
    const std::vector<unsigned char> triangles = sections.Take<unsigned char>(4 * h.detailTriCount);
    const std::vector<dtBVNode> nodes = sections.Take<dtBVNode>(h.bvNodeCount);
    const std::vector<dtOffMeshConnection> connections = sections.Take<dtOffMeshConnection>(h.offMeshConCount);

    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = polygons[static_cast<std::size_t>(i)];
        if (!PolygonSound(h, p, i)) return false;
        // PolygonSound has just shown that a ground polygon's index is below detailMeshCount, so
        // details can be read at i. Off-mesh polygons have no entry there.
        if (p.getType() != DT_POLYTYPE_OFFMESH_CONNECTION &&
            !DetailSound(h, p, details[static_cast<std::size_t>(i)], triangles))
            return false;
    }
    for (const dtOffMeshConnection& c : connections)
        if (c.poly >= h.polyCount) return false;
    return TreeSound(h, nodes);
}

bool NavTileCheck::SoundAt(const unsigned char* data, std::size_t size, int column, int row) {
    if (!Sound(data, size)) return false;
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    // A well-formed tile is still refused when its header names another place in the grid or a
    // layer other than 0.
    return h.x == column && h.y == row && h.layer == 0;
}

}  // namespace engine
