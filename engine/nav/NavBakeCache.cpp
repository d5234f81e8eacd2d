/*
 * Keeps built navigation tiles on disk, either a whole mesh in one file or one tile per file,
 * under names made by hashing what the build depends on. A change in the input therefore gives
 * another file name, and old entries are never looked up again rather than being updated. Both
 * kinds share one layout, written by Write and checked by ReadTiles: magic, key, tile count, each
 * tile with its size, then a checksum over all of that. Anything that fails a check counts as a
 * miss, and the caller builds again.
 */
#include "engine/nav/NavBakeCache.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "DetourAlloc.h"
#include "DetourNavMesh.h"
#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavTileCheck.h"

namespace engine {
namespace {

// Bump when the file layout or the way tiles are built changes in a way the key does not see.
constexpr std::uint32_t kFormat = 1;
constexpr std::array<char, 8> kMagic{'S', 'B', 'N', 'A', 'V', 'B', 'K', '\n'};
// Larger files are not ours to trust.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
// Starts a tile's key, so that no tile entry shares a key with a mesh entry.
constexpr std::uint32_t kTileEntry = 0x454c4954;  // "TILE"

// FNV-1a, 64 bits: stable across runs and machines of the same byte order.
class Hash {
  public:
    // The state carries on between calls, so hashing a range in two parts gives the same value as
    // hashing it whole, while a different order of bytes gives a different one.
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    }
    template <class T>
    void Add(const T& v) {
        // Hashes the raw bytes of the value, so it suits only types without padding, whose
        // contents are not defined. The width counts as well: a 32-bit and a 64-bit zero hash
        // differently.
        Bytes(&v, sizeof v);
    }
    void Add(const glm::vec3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// Fields are listed by hand, so a further setting that affects the build must be added here or old
// entries would still match. The configuration's own bounds are not among them; AddMesh hashes
// those of the mesh settings.
void AddConfig(Hash& h, const rcConfig& c) {
    for (const int v : {c.width, c.height, c.tileSize, c.borderSize, c.walkableHeight, c.walkableClimb,
                        c.walkableRadius, c.maxEdgeLen, c.minRegionArea, c.mergeRegionArea, c.maxVertsPerPoly})
        h.Add(v);
    for (const float v :
         {c.cs, c.ch, c.walkableSlopeAngle, c.maxSimplificationError, c.detailSampleDist, c.detailSampleMaxError})
        h.Add(v);
}

// What every entry's key starts from: the format, Detour's data version, the mesh settings and the Recast
// configuration.
void AddMesh(Hash& h, const NavMesh& mesh) {
    h.Add(kFormat);
    h.Add(static_cast<int>(DT_NAVMESH_VERSION));
    const NavMeshSettings& s = mesh.settings();
    for (const float v : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight})
        h.Add(v);
    h.Add(s.tileSize);
    h.Add(s.bounds.min);
    h.Add(s.bounds.max);
    AddConfig(h, mesh.builder().baseConfig());
}

void AddTriangle(Hash& h, const NavGeometry::Triangle& t) {
    h.Add(t.a);
    h.Add(t.b);
    h.Add(t.c);
    // The area counts because the same triangle as floor or as an obstacle bakes differently.
    h.Add(static_cast<int>(t.area));
}

// The key is padded to 16 hex digits: prefix "tile" and key 0x1a give "tile-000000000000001a.bin".
// That is 25 characters, well within the buffer; a longer prefix has to fit too.
std::filesystem::path Named(const std::filesystem::path& directory, const char* prefix, std::uint64_t key) {
    char name[40];
    std::snprintf(name, sizeof name, "%s-%016llx.bin", prefix, static_cast<unsigned long long>(key));
    return directory / name;
}

// Reads the next value of a file's bytes; false past the end.
class Reader {
  public:
    // Keeps only a pointer, so the vector must outlive the reader and keep its size.
    explicit Reader(const std::vector<unsigned char>& bytes) : bytes_(&bytes) {}
    template <class T>
    bool Read(T& out) {
        // at_ never passes the size, so this subtraction cannot wrap, whereas adding a large size
        // read from a file to at_ could. A failed read leaves both the output and the position as
        // they were.
        if (bytes_->size() - at_ < sizeof out) return false;
        std::memcpy(&out, bytes_->data() + at_, sizeof out);
        at_ += sizeof out;
        return true;
    }
    bool Take(std::size_t size, std::vector<unsigned char>& out) {
        if (bytes_->size() - at_ < size) return false;
        out.assign(bytes_->begin() + static_cast<long>(at_), bytes_->begin() + static_cast<long>(at_ + size));
        at_ += size;
        return true;
    }
    std::size_t at() const { return at_; }

  private:
    const std::vector<unsigned char>* bytes_;
    std::size_t at_ = 0;
};

// Writes the value in the machine's own byte order, the counterpart of Reader::Read; the types on
// both sides must match in width.
template <class T>
void Put(std::vector<unsigned char>& out, const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    Hash h;
    h.Bytes(data, size);
    return h.value();
}

}  // namespace

NavBakeCache::NavBakeCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::uint64_t NavBakeCache::Key(const NavMesh& mesh, const NavGeometry& geometry) {
    Hash h;
    AddMesh(h, mesh);
    // The order of triangles is part of the key: the same set listed differently is a different
    // entry.
    h.Add(static_cast<std::uint64_t>(geometry.triangleCount()));
    for (std::size_t i = 0; i < geometry.triangleCount(); ++i) AddTriangle(h, geometry.triangle(i));
    return h.value();
}

// Hashes the listed triangles by content, not by index, so geometry changes elsewhere that merely
// renumber them keep the tile's entry valid. Column and row are included because equal input at
// another place is another tile.
std::uint64_t NavBakeCache::TileKey(const NavMesh& mesh, const NavGeometry& geometry,
                                    std::span<const std::uint32_t> triangles, int column, int row) {
    Hash h;
    h.Add(kTileEntry);
    AddMesh(h, mesh);
    h.Add(column);
    h.Add(row);
    h.Add(static_cast<std::uint64_t>(triangles.size()));
    for (const std::uint32_t index : triangles) AddTriangle(h, geometry.triangle(index));
    return h.value();
}

std::filesystem::path NavBakeCache::FileFor(const NavMesh& mesh, const NavGeometry& geometry) const {
    return Named(directory_, "nav", Key(mesh, geometry));
}

std::filesystem::path NavBakeCache::TileFileFor(std::uint64_t key) const {
    return Named(directory_, "tile", key);
}

bool NavBakeCache::Load(NavMesh& mesh, const NavGeometry& geometry) const {
    const std::filesystem::path file = FileFor(mesh, geometry);
    std::error_code ec;
    // No file is the normal first run and stays quiet; only a file that exists but cannot be used
    // is warned about.
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    const auto tiles = ReadTiles(file, Key(mesh, geometry));
    if (tiles && mesh.RestoreTiles(*tiles)) return true;
    Log::Warning("navigation cache: " + file.string() + " is damaged; the mesh is built again");
    return false;
}

std::optional<std::vector<std::vector<unsigned char>>> NavBakeCache::ReadTiles(const std::filesystem::path& file,
                                                                               std::uint64_t key) const {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // Checked before reading, so that an oversized file is never pulled into memory.
    if (ec || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Catches a file that could not be opened: its stream has failed without reaching an end.
    if (!in.eof() && in.fail()) return std::nullopt;
    // Without this, the subtraction below would wrap around for a file shorter than its checksum.
    if (bytes.size() < sizeof(std::uint64_t)) return std::nullopt;
    const std::size_t body = bytes.size() - sizeof(std::uint64_t);
    std::uint64_t stored = 0;
    std::memcpy(&stored, bytes.data() + body, sizeof stored);
    // Compared before any parsing, so a truncated or altered file is turned down before its sizes
    // are used.
    if (stored != Checksum(bytes.data(), body)) return std::nullopt;
    bytes.resize(body);

    Reader r(bytes);
    std::array<char, 8> magic{};
    std::uint64_t fileKey = 0;
    std::uint32_t count = 0;
    // The key is stored inside as well as in the name, so a file that was renamed or copied over
    // another is not accepted.
    if (!r.Read(magic) || magic != kMagic || !r.Read(fileKey) || fileKey != key || !r.Read(count)) return std::nullopt;
    std::vector<std::vector<unsigned char>> tiles;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t tileSize = 0;
        std::vector<unsigned char> tile;
        // A size of zero is refused because an empty tile is recorded as a count of zero, not as
        // an entry without bytes.
        if (!r.Read(tileSize) || tileSize == 0 || !r.Take(tileSize, tile)) return std::nullopt;
        tiles.push_back(std::move(tile));
    }
    // Bytes left over mean that the count and the contents disagree.
    if (r.at() != bytes.size()) return std::nullopt;
    return tiles;
}

void NavBakeCache::Store(const NavMesh& mesh, const NavGeometry& geometry) const {
    Write(FileFor(mesh, geometry), Key(mesh, geometry), mesh.SavedTiles());
}

// Has three outcomes: nothing means the tile must be built, an empty NavTileData means it is known
// to hold no mesh, and a filled one is ready for use.
std::optional<NavTileData> NavBakeCache::LoadTile(std::uint64_t key, int column, int row) const {
    const std::filesystem::path file = TileFileFor(key);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const auto tiles = ReadTiles(file, key);
    // A tile entry holds one tile or none, and that tile must also pass the check for this column
    // and row.
    if (!tiles || tiles->size() > 1 ||
        (tiles->size() == 1 && !NavTileCheck::SoundAt(tiles->front().data(), tiles->front().size(), column, row))) {
        Log::Warning("navigation cache: " + file.string() + " is damaged; the tile is built again");
        return std::nullopt;
    }
    NavTileData data;
    if (tiles->empty()) return data;
    const std::vector<unsigned char>& bytes = tiles->front();
    // Detour releases tile data it owns with dtFree, so the bytes are copied into memory from
    // dtAlloc instead of being handed over from the vector.
    data.bytes.reset(static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM)));
    if (!data.bytes) return std::nullopt;
    std::memcpy(data.bytes.get(), bytes.data(), bytes.size());
    data.size = static_cast<int>(bytes.size());
    return data;
}

void NavBakeCache::StoreTile(std::uint64_t key, const NavTileData& tile) const {
    std::vector<std::vector<unsigned char>> tiles;
    // An empty tile is stored too, with a count of zero, which saves rebuilding it just to find
    // nothing again. Such a file is 28 bytes: 8 magic, 8 key, 4 count and 8 checksum.
    if (!tile.empty()) tiles.emplace_back(tile.bytes.get(), tile.bytes.get() + tile.size);
    Write(TileFileFor(key), key, tiles);
}

void NavBakeCache::Write(const std::filesystem::path& file, std::uint64_t key,
                         const std::vector<std::vector<unsigned char>>& tiles) const {
    std::vector<unsigned char> bytes;
    Put(bytes, kMagic);
    Put(bytes, key);
    Put(bytes, static_cast<std::uint32_t>(tiles.size()));
    for (const auto& tile : tiles) {
        Put(bytes, static_cast<std::uint32_t>(tile.size()));
        bytes.insert(bytes.end(), tile.begin(), tile.end());
    }
    // The checksum is worked out before Put appends it, so it covers everything but itself.
    Put(bytes, Checksum(bytes.data(), bytes.size()));

    // Written beside the final file, so the rename stays within one directory and readers find
    // either the old file or the complete new one.
    std::filesystem::path temporary = file;
    temporary += "." + std::to_string(getpid()) + ".tmp";  // each process its own, then one rename wins
    std::error_code ec;
    // A failure here is not tested, since opening the temporary file then fails and is reported
    // below.
    std::filesystem::create_directories(directory_, ec);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test because buffered bytes may reach the disk only now, and a full
        // disk would show up here.
        out.close();
        if (!out) {
            Log::Warning("navigation cache: could not write " + temporary.string());
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    // Failing costs only the cache entry: the half-done file is removed, a warning is logged and
    // the caller goes on with the mesh it has.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        Log::Warning("navigation cache: could not write " + file.string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
    }
}

}  // namespace engine
