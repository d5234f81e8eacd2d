/*
 * Builds the procedural shapes as vertex and index lists and answers questions about them by name.
 * Named picks a shape function, which gets its geometry chiefly from AddQuad, AddRevolved or Fan.
 * These set each outline direction to the vertex normal; the box, cylinder and cone, with their
 * hard edges, then call ComputeOutlineDirections last, once every vertex is in place. Triangles
 * are wound counter-clockwise as seen from the side they face, which new geometry has to keep.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

// A flat fan of triangles in the x-z plane facing up, from its centre out to `radius`, over the angles `from`..`to`
// (radians from +z towards +x); the texture spans the whole circle.
engine::MeshData Fan(float radius, float from, float to, int segments) {
    engine::MeshData m;
    const glm::vec3 up{0, 1, 0};
    m.vertices.push_back({{0, 0, 0}, up, {0.5f, 0.5f}, up});
    // An arc of n segments has n + 1 rim vertices; on a full circle the last one closes the rim at
    // the first one's place.
    for (int s = 0; s <= segments; ++s) {
        const float a = from + (to - from) * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 unit{std::sin(a), 0, std::cos(a)};
        m.vertices.push_back({unit * radius, up, {0.5f + 0.5f * unit.x, 0.5f + 0.5f * unit.z}, up});
    }
    // Vertex 0 is the centre, so the rim starts at 1. Triangles follow the angle in order, three
    // indices each, which lets HalfDiscWithin cut out a sector as one run.
    for (std::uint32_t s = 1; s <= static_cast<std::uint32_t>(segments); ++s)
        for (std::uint32_t k : {0u, s, s + 1}) m.indices.push_back(k);
    return m;
}

}  // namespace

void MeshData::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec3& n) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, n, {0, 0}, n});
    vertices.push_back({b, n, {1, 0}, n});
    vertices.push_back({c, n, {1, 1}, n});
    vertices.push_back({d, n, {0, 1}, n});
    // Splits the quad along its a-c diagonal. Corners must come counter-clockwise as seen from the
    // side n points to, because n is stored as given.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

// Sweeps a (radius, height) profile, listed from the bottom up, around the y axis; normals come from the
// profile's slope, turned to point away from the axis. A row on the axis (a pole, a cap's centre or a tip) is one
// vertex with a vertical normal, so no vertices are spent on degenerate triangles.
void MeshData::AddRevolved(const std::vector<glm::vec2>& profile, int segments) {
    const auto rows = static_cast<std::uint32_t>(profile.size());
    // The seam column is doubled so that u can run on to 1 there instead of jumping back to 0.
    const auto ring = static_cast<std::uint32_t>(segments + 1);
    std::vector<std::uint32_t> start(rows);
    // The comparison is exact: a radius merely close to zero is still swept as a full ring.
    auto onAxis = [&](std::uint32_t r) { return profile[r].x == 0.0f; };
    for (std::uint32_t r = 0; r < rows; ++r) {
        // The slope spans both neighbouring rows, or one at either end. Listing a row twice
        // therefore makes a hard edge: of the cylinder's two {0.5, -1} rows, the first sees slope
        // (0.5, 0) and gets normal (0, -1), the second sees (0, 2) and gets (1, 0).
        const glm::vec2 prev = profile[r == 0 ? 0 : r - 1];
        const glm::vec2 next = profile[r + 1 < rows ? r + 1 : r];
        const glm::vec2 slope = next - prev;
        const glm::vec2 n2 = glm::length(slope) > 0 ? glm::normalize(glm::vec2(slope.y, -slope.x)) : glm::vec2(1, 0);
        // v follows the row number, not the height, and needs at least two rows; the cylinder's
        // six rows put its wall between 0.4 and 0.6.
        const float v = static_cast<float>(r) / static_cast<float>(rows - 1);
        start[r] = static_cast<std::uint32_t>(vertices.size());
        if (onAxis(r)) {
            const glm::vec3 n{0.0f, n2.y < 0.0f ? -1.0f : 1.0f, 0.0f};
            vertices.push_back({{0.0f, profile[r].y, 0.0f}, n, {0.5f, v}, n});
            continue;
        }
        for (std::uint32_t s = 0; s < ring; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 dir{std::sin(a), 0.0f, std::cos(a)};
            const glm::vec3 p = dir * profile[r].x + glm::vec3(0, profile[r].y, 0);
            const glm::vec3 n = glm::normalize(dir * n2.x + glm::vec3(0, n2.y, 0));
            vertices.push_back({p, n, {static_cast<float>(s) / static_cast<float>(segments), v}, n});
        }
    }
    for (std::uint32_t r = 0; r + 1 < rows; ++r)
        for (std::uint32_t s = 0; s + 1 < ring; ++s) {
            // Row starts are looked up because an axis row holds one vertex and any other a whole
            // ring. The branches below use a or b only where its row is a ring.
            const std::uint32_t a = start[r] + s, b = start[r + 1] + s;
            if (onAxis(r) && onAxis(r + 1)) break;
            if (onAxis(r))
                indices.insert(indices.end(), {start[r], b + 1, b});
            else if (onAxis(r + 1))
                indices.insert(indices.end(), {a, a + 1, start[r + 1]});
            else
                indices.insert(indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
}

MeshData MeshData::Box() {
    MeshData m;
    const float h = 0.5f;
    m.AddQuad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    m.AddQuad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    m.AddQuad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    m.AddQuad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    m.AddQuad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    m.AddQuad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    m.ComputeOutlineDirections();
    return m;
}

MeshData MeshData::Sphere(int rings, int segments) {
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        const float a = kPi * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({0.5f * std::sin(a), -0.5f * std::cos(a)});
    }
    MeshData m;
    m.AddRevolved(profile, segments);
    return m;
}

MeshData MeshData::Capsule(int rings, int segments) {
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        const float a = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({0.5f * std::sin(a), -0.5f - 0.5f * std::cos(a)});
    }
    // Each quarter circle includes its widest row, at y = -0.5 and 0.5; the band AddRevolved puts
    // between the two is the straight wall.
    for (int r = 0; r <= rings; ++r) {
        const float a = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    MeshData m;
    m.AddRevolved(profile, segments);
    return m;
}

MeshData MeshData::Cylinder(int segments) {
    MeshData m;
    m.AddRevolved({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, segments);
    m.ComputeOutlineDirections();
    return m;
}

MeshData MeshData::Limb(int segments) {
    MeshData m;
    m.AddRevolved({{1.0f, 0.0f}, {1.0f, 1.0f}}, segments);
    return m;
}

MeshData MeshData::Plane() {
    MeshData m;
    const float h = 5.0f;
    m.AddQuad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
    return m;
}

MeshData MeshData::Quad() {
    MeshData m;
    m.AddQuad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    return m;
}

MeshData MeshData::HalfDisc(int segments) {
    return Fan(0.5f, -0.5f * kPi, 0.5f * kPi, segments);
}

MeshData::IndexRange MeshData::HalfDiscWithin(float halfAngle) {
    const float step = kPi / static_cast<float>(kHalfDiscSegments);
    // std::clamp would not catch a NaN, and converting one to int is undefined, so it selects the
    // whole half disc.
    const float h = std::isnan(halfAngle) ? 0.5f * kPi : std::clamp(halfAngle, 0.0f, 0.5f * kPi);
    // Angles count from the fan's -x end in steps of 7.5 degrees. For a half angle of 20 degrees,
    // 70 / 7.5 floors to 9, less one is 8; 110 / 7.5 rounds up to 15, plus one is 16. Triangles 8
    // to 15 come back as first 24, count 24. This fits only a HalfDisc built with
    // kHalfDiscSegments.
    const int first = std::max(0, static_cast<int>(std::floor((0.5f * kPi - h) / step)) - 1);
    const int end = std::min(kHalfDiscSegments, static_cast<int>(std::ceil((0.5f * kPi + h) / step)) + 1);
    return {static_cast<std::size_t>(first) * 3, static_cast<std::size_t>(end - first) * 3};
}

MeshData MeshData::Disc(int segments) {
    return Fan(1.0f, 0.0f, 2.0f * kPi, segments);
}

MeshData MeshData::Cone(int segments) {
    MeshData m;
    m.AddRevolved({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 1.0f}}, segments);
    m.ComputeOutlineDirections();
    return m;
}

MeshData MeshData::Arrow() {
    MeshData m;
    const glm::vec3 up{0, 1, 0};
    // Shaft then head, flat on y = 0, wound to face up.
    m.AddQuad({-0.12f, 0, 0}, {-0.12f, 0, 0.55f}, {0.12f, 0, 0.55f}, {0.12f, 0, 0}, up);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{-0.3f, 0, 0.55f}, up, {0, 0.55f}, up});
    m.vertices.push_back({{0, 0, 1.0f}, up, {0.5f, 1}, up});
    m.vertices.push_back({{0.3f, 0, 0.55f}, up, {1, 0.55f}, up});
    for (std::uint32_t k : {0u, 1u, 2u}) m.indices.push_back(base + k);
    return m;
}

// Goes a single step coarser, never down the whole chain. The result may be the caller's own view,
// so it lasts no longer than the string behind it.
std::string_view MeshData::ShadowShapeOf(std::string_view name) {
    if (name == "sphere") return kHeadMesh;
    if (name == kHeadMesh) return kJointMesh;
    return name;
}

bool MeshData::IsConvex(std::string_view name) {
    return name != "arrow";
}

MeshData::BoxFill MeshData::BoxFillOf(std::string_view name) {
    if (name == "box") return BoxFill::Solid;
    if (name == "plane") return BoxFill::TopFace;
    return BoxFill::None;
}

MeshData MeshData::Named(std::string_view name) {
    if (name == "box") return Box();
    if (name == "sphere") return Sphere();
    if (name == "capsule") return Capsule();
    if (name == "cylinder") return Cylinder();
    if (name == "plane") return Plane();
    if (name == "quad") return Quad();
    if (name == "disc") return Disc();
    if (name == kHalfDiscMesh) return HalfDisc();
    if (name == "cone") return Cone();
    if (name == "arrow") return Arrow();
    if (name == kLimbMesh) return Limb();
    // The balls share radius 0.5 and differ only in tessellation, from 16 x 24 for the sphere down
    // to 4 x 6 for the knob, so a coarser one can stand in at the same scale.
    if (name == kHeadMesh) return Sphere(8, 12);
    if (name == kJointMesh) return Sphere(6, 8);
    if (name == kKnobMesh) return Sphere(4, 6);
    return {};
}

void MeshData::ComputeOutlineDirections() {
    using Key = std::tuple<float, float, float>;
    // Vertices share a sum only when their coordinates are exactly equal. At a box corner the
    // three face normals add up to (1, 1, 1), so all three copies get about (0.577, 0.577, 0.577).
    std::map<Key, glm::vec3> sums;
    for (const Vertex& v : vertices) sums[{v.position.x, v.position.y, v.position.z}] += v.normal;
    for (Vertex& v : vertices) {
        const glm::vec3 sum = sums[{v.position.x, v.position.y, v.position.z}];
        // Opposite normals at one place cancel out and leave nothing to normalise, so such a
        // vertex keeps its own.
        v.outline = glm::length(sum) > 1e-6f ? glm::normalize(sum) : v.normal;
    }
}

}  // namespace engine
