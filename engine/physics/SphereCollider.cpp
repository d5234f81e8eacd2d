/*
 * Supplies a sphere to the physics side and its bounds to the engine, both sized by scaledRadius
 * so that they agree under any one scale.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    // An unchanged radius returns early, so ShapeChanged runs only for a real change.
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("radius", radius_, field::Above(0).Units("world units"));
}

float SphereCollider::scaledRadius(const glm::vec3& scale) const {
    // A radius of 0.5 under scale (1, 3, 2) gives 1.5.
    return std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
}

BulletShape SphereCollider::CreateShape(const glm::vec3& scale) const {
    return BulletShape(std::make_unique<btSphereShape>(scaledRadius(scale)));
}

Bounds SphereCollider::ShapeBounds(const glm::vec3& scale) const {
    return Bounds::FromCenterExtents(glm::vec3(0.0f), glm::vec3(scaledRadius(scale)));
}

}  // namespace engine
