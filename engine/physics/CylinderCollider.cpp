/*
 * Gives a Bullet cylinder and its bounding box from a radius and a height. Both come from the same
 * half extents, so shape and box agree under a scale, and the setters call ShapeChanged only when
 * the value really differs.
 */
#include "engine/physics/CylinderCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/physics/BulletMath.h"

namespace engine {

void CylinderCollider::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    ShapeChanged();
}

void CylinderCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("radius", radius_, field::Above(0).Units("world units"));
    v.Field("height", height_, field::Above(0).Units("world units"));
}

glm::vec3 CylinderCollider::halfExtents(const glm::vec3& scale) const {
    // With radius 0.5, height 2 and scale (2, 3, -4) the result is (2, 3, 2); the absolute values
    // keep a mirrored scale from giving negative extents.
    const float radius = std::abs(radius_) * std::max(std::abs(scale.x), std::abs(scale.z));
    return {radius, std::abs(height_ * scale.y) * 0.5f, radius};
}

BulletShape CylinderCollider::CreateShape(const glm::vec3& scale) const {
    // Bullet keeps the margin inside the cylinder and shrinks it for a thin one.
    return BulletShape(std::make_unique<btCylinderShape>(ToBullet(halfExtents(scale))));
}

Bounds CylinderCollider::ShapeBounds(const glm::vec3& scale) const {
    return Bounds::FromCenterExtents(glm::vec3(0.0f), halfExtents(scale));
}

}  // namespace engine
