/*
 * Builds a Bullet shape from a vertex and index list, either a hull or a triangle mesh as convex_
 * chooses. CreateShape first runs Problem over the data and returns an empty shape with a logged
 * error if it finds something, so the two builders index without checks of their own. The scale is
 * multiplied into the points themselves, which means a new scale needs a new shape.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {
namespace {

// Bullet's default margin of 0.04 pads a hull on every side; keep the padding small.
constexpr float kHullMargin = 0.01f;

}  // namespace

void MeshCollider::SetConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    ShapeChanged();
}

// Unlike SetConvex, this reports a change even for equal data, and it checks nothing: a bad index
// shows up when CreateShape runs.
void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("convex", convex_);
    v.Field("vertices", vertices_, field::Units("world units"));
    v.Field("triangles", triangles_, field::AtLeast(0));
}

std::string MeshCollider::Problem() const {
    if (vertices_.empty()) return "field vertices is empty";
    // A hull uses the vertices alone, so the triangles may be empty or malformed here.
    if (convex_) return {};
    if (triangles_.empty()) return "field triangles is empty; a mesh that is not convex needs triangles";
    if (triangles_.size() % 3 != 0)
        return "field triangles has " + std::to_string(triangles_.size()) + " indices, not a multiple of 3";
    for (std::size_t i = 0; i < triangles_.size(); ++i)
        if (triangles_[i] < 0 || triangles_[i] >= static_cast<int>(vertices_.size()))
            return "field triangles: index " + std::to_string(triangles_[i]) + " at position " + std::to_string(i) +
                   " is outside the " + std::to_string(vertices_.size()) + " vertices";
    return {};
}

BulletShape MeshCollider::CreateShape(const glm::vec3& scale) const {
    if (const std::string problem = Problem(); !problem.empty()) {
        Log::Error("MeshCollider: " + problem, &object());
        return {};
    }
    return convex_ ? CreateHull(scale) : CreateTriangleMesh(scale);
}

BulletShape MeshCollider::CreateHull(const glm::vec3& scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the box update, which recalcLocalAabb then does once for all points.
    for (const glm::vec3& v : vertices_) hull->addPoint(ToBullet(v * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    return BulletShape(std::move(hull));
}

BulletShape MeshCollider::CreateTriangleMesh(const glm::vec3& scale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i < triangles_.size(); i += 3)
        mesh->addTriangle(ToBullet(vertices_[triangles_[i]] * scale), ToBullet(vertices_[triangles_[i + 1]] * scale),
                          ToBullet(vertices_[triangles_[i + 2]] * scale));
    // The shape refers to the mesh without owning it, so the mesh must live as long and goes into
    // the BulletShape too.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    return BulletShape(std::move(shape), std::move(mesh));
}

Bounds MeshCollider::ShapeBounds(const glm::vec3& scale) const {
    if (vertices_.empty()) return {};
    // Starting from a vertex rather than zero keeps the origin out of the box of a mesh that lies
    // away from it.
    Bounds b{vertices_.front() * scale, vertices_.front() * scale};
    for (const glm::vec3& v : vertices_) {
        b.min = glm::min(b.min, v * scale);
        b.max = glm::max(b.max, v * scale);
    }
    return b;
}

}  // namespace engine
