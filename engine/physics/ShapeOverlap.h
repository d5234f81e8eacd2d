#pragma once

class btCollisionShape;
class btTransform;
class btVector3;

namespace engine {

// Yes-or-no geometry queries on Bullet shapes placed in the world: cheaper than contact generation, since no
// penetration depth is needed. Convex shapes count with their margins; triangle meshes are surfaces.
class ShapeOverlap {
  public:
    // Whether two shapes share a point (two triangle meshes never do).
    static bool Overlap(const btCollisionShape& a, const btTransform& worldA, const btCollisionShape& b,
                        const btTransform& worldB);
    // Whether a convex shape holds a point; false for triangle meshes.
    static bool Contains(const btCollisionShape& shape, const btTransform& world, const btVector3& point);
};

}  // namespace engine
