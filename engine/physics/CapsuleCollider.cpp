/*
 * Builds a capsule for Bullet and a matching box from radius, end-to-end height and axis. Both go
 * through scaledSize, which settles bad axes, negative values and heights that are too short.
 * Setters report real changes so that a collider in the world is updated.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (direction_ == axis) return;
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("radius", radius_, field::Above(0).Units("world units"));
    v.Field("height", height_, field::AtLeast(0).Units("world units"));
    v.Field("direction", direction_, field::Range(0, 2));
}

// With radius 0.5, height 2, axis 1 and scale (2, 1, 3), the radius takes the larger cross scale,
// 3, and becomes 1.5; the height of 2 is then raised to the diameter, 3.
CapsuleCollider::Size CapsuleCollider::scaledSize(const glm::vec3& scale) const {
    const int axis = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = std::abs(radius_) * across;
    return {axis, radius, std::max(std::abs(height_) * scale[axis], 2.0f * radius)};
}

BulletShape CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    if (direction_ < 0 || direction_ > 2)
        Log::Error("CapsuleCollider: field direction must be 0 (x), 1 (y) or 2 (z), got " + std::to_string(direction_) +
                       "; using 1",
                   &object());
    const Size s = scaledSize(scale);
    // Bullet wants the length between the cap centres, not end to end. scaledSize keeps the height
    // at least the diameter, so this is not negative; at 0 the capsule is a sphere.
    const float cylinder = s.height - 2.0f * s.radius;
    switch (s.axis) {
        case 0:
            return BulletShape(std::make_unique<btCapsuleShapeX>(s.radius, cylinder));
        case 2:
            return BulletShape(std::make_unique<btCapsuleShapeZ>(s.radius, cylinder));
        default:
            return BulletShape(std::make_unique<btCapsuleShape>(s.radius, cylinder));
    }
}

Bounds CapsuleCollider::ShapeBounds(const glm::vec3& scale) const {
    const Size s = scaledSize(scale);
    glm::vec3 extents(s.radius);
    extents[s.axis] = s.height * 0.5f;
    return Bounds::FromCenterExtents(glm::vec3(0.0f), extents);
}

}  // namespace engine
