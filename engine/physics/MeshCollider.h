#pragma once

#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A shape from a mesh in the object's local space: `vertices`, and `triangles` as three vertex indices each.
// Not convex: a static triangle mesh (surface only: nothing is inside it; it cannot belong to a RigidBody).
// Convex: the convex hull of the vertices, which may belong to a moving body.
class MeshCollider : public Collider {
  public:
    bool convex() const { return convex_; }
    void SetConvex(bool convex);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles);

    void Fields(FieldVisitor& v) override;
    BulletShape CreateShape(const glm::vec3& scale) const override;
    Bounds ShapeBounds(const glm::vec3& scale) const override;

  private:
    // What is wrong with the mesh data, or empty.
    std::string Problem() const;
    BulletShape CreateHull(const glm::vec3& scale) const;
    BulletShape CreateTriangleMesh(const glm::vec3& scale) const;

    bool convex_ = false;
    std::vector<glm::vec3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace engine
