#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "engine/nav/NavArea.h"
#include "engine/nav/NavBounds.h"

namespace engine {

// The solid static geometry a navigation mesh is built from: world-space triangles with an area each.
// A triangle's upper side is the one its normal cross(b - a, c - a) points to; only walkable triangles
// whose upper side is flat enough become floor.
class NavGeometry {
  public:
    struct Triangle {
        glm::vec3 a;
        glm::vec3 b;
        glm::vec3 c;
        float normalY;  // y of the unit normal, 0 for a degenerate triangle
        NavArea area;
    };

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, NavArea area = NavArea::Walkable);
    // A box of the given half extents around the origin of `transform`, its faces turned outward.
    void AddBox(const glm::mat4& transform, const glm::vec3& halfExtents, NavArea area = NavArea::Walkable);
    void AddBox(const NavBounds& box, NavArea area = NavArea::Walkable);
    // An upright cylinder (along local y) of the given radius and half height around the origin of `transform`,
    // as a prism of `segments` sides with its corners on the rim, the first one on local +z (as the drawn
    // cylinder), its faces turned outward.
    void AddCylinder(const glm::mat4& transform, float radius, float halfHeight, int segments,
                     NavArea area = NavArea::Walkable);
    // An indexed triangle list given in the local space of `transform`.
    void AddMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                 const glm::mat4& transform, NavArea area = NavArea::Walkable);

    std::size_t triangleCount() const { return triangles_.size(); }
    const Triangle& triangle(std::size_t index) const { return triangles_[index]; }
    const NavBounds& bounds() const { return bounds_; }

    // Replaces `out` with the indices, in insertion order, of the triangles whose x-z extent overlaps the
    // x-z extent of `region` (y is ignored: a tile reads whole columns).
    void SelectXZ(const NavBounds& region, std::vector<std::uint32_t>& out) const;

  private:
    std::vector<Triangle> triangles_;
    std::vector<glm::vec4> footprints_;  // per triangle: min x, min z, max x, max z
    NavBounds bounds_;
};

}  // namespace engine
