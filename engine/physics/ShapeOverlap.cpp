/*
 * Answers overlap questions by sending each pair of shapes to the cheapest test that fits it: a
 * centre distance for two spheres, GJK for other convex pairs, and GJK per triangle for a convex
 * shape against a concave one. ConvexOverlap is the common core, which MeshOverlap reaches through
 * the TriangleProbe callback and Contains reaches with a point-sized sphere. Nothing is kept
 * between calls.
 */
#include "engine/physics/ShapeOverlap.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

namespace engine {
namespace {

// GJK on the cores of the shapes; they overlap when the cores do or lie closer than the two margins.
bool ConvexOverlap(const btConvexShape& a, const btTransform& worldA, const btConvexShape& b,
                   const btTransform& worldB) {
    btGjkEpaSolver2::sResults result;
    // The offset between the origins is only a starting direction for the search.
    const btVector3 guess = worldB.getOrigin() - worldA.getOrigin();
    // Distance returns true when it finds a gap between the cores. Spheres of radius 1 and 0.5
    // have points as cores, so with centres 1.4 apart they overlap, since 1.4 < 1.5.
    if (btGjkEpaSolver2::Distance(&a, worldA, &b, worldB, guess, result))
        return result.distance < a.getMargin() + b.getMargin();
    return result.status == btGjkEpaSolver2::sResults::Penetrating ||
           result.status == btGjkEpaSolver2::sResults::GJK_Failed;  // touching
}

// Two spheres, the commonest pair (fighters in throwing ranges): the centres against the radii, as GJK
// would decide it, without running GJK.
bool SphereOverlap(const btSphereShape& a, const btTransform& worldA, const btSphereShape& b,
                   const btTransform& worldB) {
    // Comparing squares avoids a square root. With both radii 0.5 the reach is 1: centres 0.9
    // apart overlap (0.81 < 1), centres exactly 1 apart do not.
    const btScalar reach = a.getRadius() + b.getRadius();
    return worldA.getOrigin().distance2(worldB.getOrigin()) < reach * reach;
}

// Tests a convex shape against the triangles of a mesh near it.
class TriangleProbe : public btTriangleCallback {
  public:
    TriangleProbe(const btConvexShape& convex, const btTransform& convexInMesh)
        : convex_(&convex), convexInMesh_(convexInMesh) {}

    void processTriangle(btVector3* triangle, int, int) override {
        // The callback cannot stop Bullet's walk over the mesh, so after the first hit the
        // remaining triangles cost only this check.
        if (hit) return;
        btTriangleShape shape(triangle[0], triangle[1], triangle[2]);
        // Bullet's default margin would thicken the triangle; with zero, only the convex shape's
        // own margin counts.
        shape.setMargin(0.0f);
        // The triangle's corners are already in mesh space, where the convex shape was brought,
        // hence the identity.
        hit = ConvexOverlap(*convex_, convexInMesh_, shape, btTransform::getIdentity());
    }

    bool hit = false;

  private:
    const btConvexShape* convex_;
    btTransform convexInMesh_;
};

bool MeshOverlap(const btConvexShape& convex, const btTransform& worldConvex, const btConcaveShape& mesh,
                 const btTransform& worldMesh) {
    // Moving the one convex shape into mesh space saves transforming every triangle, and
    // processAllTriangles expects its box in that space too.
    const btTransform convexInMesh = worldMesh.inverseTimes(worldConvex);
    btVector3 min, max;
    convex.getAabb(convexInMesh, min, max);
    TriangleProbe probe(convex, convexInMesh);
    mesh.processAllTriangles(&probe, min, max);
    return probe.hit;
}

}  // namespace

bool ShapeOverlap::Overlap(const btCollisionShape& a, const btTransform& worldA, const btCollisionShape& b,
                           const btTransform& worldB) {
    // This must come before the convex test, which spheres would pass as well.
    if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE && b.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return SphereOverlap(static_cast<const btSphereShape&>(a), worldA, static_cast<const btSphereShape&>(b),
                             worldB);
    // The type checks are what make these downcasts valid.
    if (a.isConvex() && b.isConvex())
        return ConvexOverlap(static_cast<const btConvexShape&>(a), worldA, static_cast<const btConvexShape&>(b),
                             worldB);
    if (a.isConvex() && b.isConcave())
        return MeshOverlap(static_cast<const btConvexShape&>(a), worldA, static_cast<const btConcaveShape&>(b), worldB);
    if (a.isConcave() && b.isConvex())
        return MeshOverlap(static_cast<const btConvexShape&>(b), worldB, static_cast<const btConcaveShape&>(a), worldA);
    // Two concave shapes end here, and so does a compound shape, which Bullet counts as neither
    // convex nor concave.
    return false;
}

bool ShapeOverlap::Contains(const btCollisionShape& shape, const btTransform& world, const btVector3& point) {
    if (!shape.isConvex()) return false;
    // A sphere of radius 0 has a point as its core and no margin, so only the other shape's margin
    // widens the test.
    const btSphereShape probe(0.0f);
    return ConvexOverlap(probe, btTransform(btQuaternion::getIdentity(), point),
                         static_cast<const btConvexShape&>(shape), world);
}

}  // namespace engine
