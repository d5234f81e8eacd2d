/*
 * Turns boxes, cylinders and indexed meshes into one flat list of world-space triangles. Each
 * shape is transformed, boxes and cylinders are wound so that their normals point outward, and
 * AddTriangle then stores the result. It keeps three things in step: the triangle, its x-z
 * footprint at the same index, and the overall bounds. SelectXZ later scans the footprints alone
 * and hands back indices that fit the triangle list.
 */
#include "engine/nav/NavGeometry.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

// Box corners are numbered by bits: 1 = +x, 2 = +y, 4 = +z. Each face lists its corners around its rim,
// and the local axis it faces along.
constexpr std::array<std::array<int, 4>, 6> kFaceCorners{
    {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}}};
// In the same order as kFaceCorners, since AddBox reads both with one face index.
const std::array<glm::vec3, 6> kFaceOutward{{{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}}};

glm::vec3 TransformPoint(const glm::mat4& transform, const glm::vec3& point) {
    return glm::vec3(transform * glm::vec4(point, 1.0f));
}

}  // namespace

void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, NavArea area) {
    const glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // The cross product's length is zero when the corners lie on a line, so the division is
    // skipped and 0 stored. Corners (0,0,0), (0,0,1), (1,0,0) give the normal (0,1,0) and so 1,
    // level floor facing up.
    triangles_.push_back({a, b, c, length > 0.0f ? normal.y / length : 0.0f, area});
    const glm::vec3 low = glm::min(a, glm::min(b, c));
    const glm::vec3 high = glm::max(a, glm::max(b, c));
    footprints_.emplace_back(low.x, low.z, high.x, high.z);
    bounds_.Include(low);
    bounds_.Include(high);
}

void NavGeometry::AddBox(const glm::mat4& transform, const glm::vec3& halfExtents, NavArea area) {
    if (halfExtents.x < 0.0f || halfExtents.y < 0.0f || halfExtents.z < 0.0f) {
        throw std::invalid_argument("NavGeometry::AddBox: halfExtents must not be negative");
    }
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        corners[i] = TransformPoint(transform, sign * halfExtents);
    }
    // The matrix without its translation, as outward axes are directions. Only the sign of the dot
    // product below counts, so the result needn't be a unit vector.
    const glm::mat3 linear(transform);
    for (std::size_t face = 0; face < kFaceCorners.size(); ++face) {
        std::array<glm::vec3, 4> rim;
        for (int i = 0; i < 4; ++i) rim[i] = corners[kFaceCorners[face][i]];
        // The rim may run either way round, and a mirroring transform flips it again: turn it outward.
        if (glm::dot(glm::cross(rim[1] - rim[0], rim[2] - rim[0]), linear * kFaceOutward[face]) < 0.0f) {
            // Swapping the two corners beside rim[0] reverses the loop and keeps it a proper
            // outline: 0, 1, 2, 3 becomes 0, 3, 2, 1.
            std::swap(rim[1], rim[3]);
        }
        AddTriangle(rim[0], rim[1], rim[2], area);
        AddTriangle(rim[0], rim[2], rim[3], area);
    }
}

void NavGeometry::AddBox(const NavBounds& box, NavArea area) {
    if (box.IsEmpty()) throw std::invalid_argument("NavGeometry::AddBox: the box is empty (min above max)");
    AddBox(glm::translate(glm::mat4(1.0f), (box.min + box.max) * 0.5f), (box.max - box.min) * 0.5f, area);
}

void NavGeometry::AddCylinder(const glm::mat4& transform, float radius, float halfHeight, int segments, NavArea area) {
    if (radius < 0.0f || halfHeight < 0.0f)
        throw std::invalid_argument("NavGeometry::AddCylinder: radius and halfHeight must not be negative");
    if (segments < 3) throw std::invalid_argument("NavGeometry::AddCylinder: segments must be at least 3");
    const glm::vec3 centre = TransformPoint(transform, glm::vec3(0.0f));
    // The solid is convex: a face is turned outward when its normal points away from the centre.
    auto outward = [&](const glm::vec3& a, glm::vec3 b, glm::vec3 c) {
        // The sum less three centres is three times the way from the centre to the triangle's
        // middle; only the sign matters, so it isn't divided.
        if (glm::dot(glm::cross(b - a, c - a), a + b + c - 3.0f * centre) < 0.0f) std::swap(b, c);
        AddTriangle(a, b, c, area);
    };
    auto rim = [&](int s, float y) {
        // The modulo makes the last side end on exactly the first corner; the sine of a rounded
        // full turn isn't quite 0 and would leave a sliver open. With 4 segments, s = 1 is a
        // quarter turn, on local +x.
        const float angle = 2.0f * glm::pi<float>() * static_cast<float>(s % segments) / static_cast<float>(segments);
        return TransformPoint(transform, {radius * std::sin(angle), y, radius * std::cos(angle)});
    };
    const glm::vec3 top = TransformPoint(transform, {0.0f, halfHeight, 0.0f});
    const glm::vec3 bottom = TransformPoint(transform, {0.0f, -halfHeight, 0.0f});
    for (int s = 0; s < segments; ++s) {
        const glm::vec3 a = rim(s, halfHeight), b = rim(s + 1, halfHeight);
        const glm::vec3 c = rim(s, -halfHeight), d = rim(s + 1, -halfHeight);
        outward(top, a, b);
        outward(bottom, c, d);
        outward(a, c, b);
        outward(b, c, d);
    }
}

void NavGeometry::AddMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                          const glm::mat4& transform, NavArea area) {
    if (indices.size() % 3 != 0) {
        throw std::invalid_argument("NavGeometry::AddMesh: index count " + std::to_string(indices.size()) +
                                    " is not a multiple of 3");
    }
    // Every index is checked before the first triangle goes in, so a bad list throws with the
    // geometry unchanged.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= vertices.size()) {
            throw std::invalid_argument("NavGeometry::AddMesh: index " + std::to_string(i) + " is " +
                                        std::to_string(indices[i]) + ", past the " + std::to_string(vertices.size()) +
                                        " vertices");
        }
    }
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        AddTriangle(TransformPoint(transform, vertices[indices[i]]),
                    TransformPoint(transform, vertices[indices[i + 1]]),
                    TransformPoint(transform, vertices[indices[i + 2]]), area);
    }
}

void NavGeometry::SelectXZ(const NavBounds& region, std::vector<std::uint32_t>& out) const {
    out.clear();
    for (std::size_t i = 0; i < footprints_.size(); ++i) {
        const glm::vec4& f = footprints_[i];
        // Touching counts as overlap: a triangle from x = 10 to 12 passes the x test for a region
        // that ends at 10. In f, y is the least z and z the greatest x.
        if (f.x <= region.max.x && f.z >= region.min.x && f.y <= region.max.z && f.w >= region.min.z) {
            out.push_back(static_cast<std::uint32_t>(i));
        }
    }
}

}  // namespace engine
