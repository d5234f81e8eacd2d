/*
 * Keeps a Bullet shape and the triangles it may point into together through moves and destruction.
 */
#include "engine/physics/BulletShape.h"

#include <btBulletCollisionCommon.h>

namespace engine {

BulletShape::BulletShape() = default;
BulletShape::BulletShape(std::unique_ptr<btCollisionShape> shape, std::unique_ptr<btTriangleMesh> mesh)
    : mesh_(std::move(mesh)), shape_(std::move(shape)) {}
BulletShape::BulletShape(BulletShape&&) noexcept = default;
// The old shape goes before the triangles it points into.
BulletShape& BulletShape::operator=(BulletShape&& other) noexcept {
    shape_ = std::move(other.shape_);
    mesh_ = std::move(other.mesh_);
    return *this;
}
// Members die in reverse order of declaration, so the shape goes before its triangles.
BulletShape::~BulletShape() = default;

// An empty holder is not convex.
bool BulletShape::convex() const {
    return shape_ && shape_->isConvex();
}

}  // namespace engine
