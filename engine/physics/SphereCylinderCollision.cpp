/*
 * Finds contacts between a sphere and a cylinder by treating the sphere as its centre point in the
 * cylinder's own frame, then taking the radius off the distance. CreateFunc builds the algorithm
 * in the dispatcher's memory, the constructor obtains a manifold, and processCollision feeds that
 * manifold until the destructor releases it. NearestOnCylinder holds the geometry and needs no
 * Bullet objects, splitting the work between a point inside the solid and one outside.
 */
#include "engine/physics/SphereCylinderCollision.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

namespace {

using Nearest = SphereCylinderCollision::Nearest;

// A point inside (or on the surface) leaves through whichever face is nearest, the side before the ends on a tie.
Nearest OutThroughNearestFace(const btVector3& local, const btVector3& outward, btScalar across, btScalar radius,
                              btScalar halfHeight) {
    // The caller has checked that the point is inside, so none of the three is negative. With
    // radius 2, half height 1 and the point (1.5, 0.2, 0) they are 0.5, 0.8 and 1.2: it leaves
    // through the side at (2, 0.2, 0) with distance -0.5.
    const btScalar toSide = radius - across, toTop = halfHeight - local.y(), toBottom = halfHeight + local.y();
    if (toSide <= toTop && toSide <= toBottom)
        return {btVector3(outward.x() * radius, local.y(), outward.z() * radius), outward, -toSide};
    const btScalar end = toTop <= toBottom ? 1.0f : -1.0f;
    // Leaving through an end keeps x and z, so the point moves straight along the axis.
    return {btVector3(local.x(), end * halfHeight, local.z()), btVector3(0.0f, end, 0.0f), -std::min(toTop, toBottom)};
}

// A point outside meets the surface where it is clamped onto the solid.
Nearest FromOutside(const btVector3& local, const btVector3& outward, btScalar across, btScalar radius,
                    btScalar halfHeight) {
    // Clamping across and y separately covers side, end and rim alike. With radius 2 and half
    // height 1, the point (5, 5, 0) clamps to (2, 1, 0); the gap (3, 4, 0) has length 5, so the
    // normal at the rim is the slanted (0.6, 0.8, 0).
    const btScalar reach = std::min(across, radius);
    const btVector3 point(outward.x() * reach, std::clamp(local.y(), -halfHeight, halfHeight), outward.z() * reach);
    const btVector3 gap = local - point;
    const btScalar distance = gap.length();
    // Dividing is only possible for a nonzero gap; the fallback below still returns a normal of
    // unit length.
    if (distance > 0.0f) return {point, gap / distance, distance};
    // Outside by less than a float can hold: the face it is beyond.
    const bool beyondAnEnd = std::abs(local.y()) > halfHeight;
    return {point, beyondAnEnd ? btVector3(0.0f, local.y() > 0.0f ? 1.0f : -1.0f, 0.0f) : outward, 0.0f};
}

}  // namespace

SphereCylinderCollision::Nearest SphereCylinderCollision::NearestOnCylinder(const btVector3& local, btScalar radius,
                                                                            btScalar halfHeight) {
    const btScalar across = std::sqrt(local.x() * local.x() + local.z() * local.z());
    // On the axis there is no direction to divide out, so a fixed one stands in and the normal
    // stays finite.
    const btVector3 outward =
        across > 0.0f ? btVector3(local.x() / across, 0.0f, local.z() / across) : btVector3(1.0f, 0.0f, 0.0f);
    // Points exactly on the surface count as inside, which gives them a face normal and distance
    // 0.
    if (across <= radius && std::abs(local.y()) <= halfHeight)
        return OutThroughNearestFace(local, outward, across, radius, halfHeight);
    return FromOutside(local, outward, across, radius, halfHeight);
}

SphereCylinderCollision::SphereCylinderCollision(const btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), swapped_(swapped) {
    // The manifold lists the sphere first whichever way the pair arrived. The contact's normal and
    // point are given on the second body, the cylinder, so neither has to be flipped for a swapped
    // pair.
    const btCollisionObject* sphere = (swapped ? body1 : body0)->getCollisionObject();
    const btCollisionObject* cylinder = (swapped ? body0 : body1)->getCollisionObject();
    // A pair that should not collide gets no manifold, and the other methods check for that.
    if (m_dispatcher->needsCollision(sphere, cylinder)) manifold_ = m_dispatcher->getNewManifold(sphere, cylinder);
}

SphereCylinderCollision::~SphereCylinderCollision() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void SphereCylinderCollision::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                               btManifoldResult* result) {
    if (!manifold_) return;
    const btCollisionObjectWrapper* sphereWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* cylinderWrap = swapped_ ? body0 : body1;
    // The casts rely on this algorithm being registered for the sphere and cylinder shape types
    // only.
    const btScalar sphereRadius = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape())->getRadius();
    const auto* cylinder = static_cast<const btCylinderShape*>(cylinderWrap->getCollisionShape());
    // The extents with margin are the cylinder's full size: x is its radius and y its half height.
    const btVector3 size = cylinder->getHalfExtentsWithMargin();
    const btTransform& frame = cylinderWrap->getWorldTransform();
    const Nearest nearest =
        NearestOnCylinder(frame.invXform(sphereWrap->getWorldTransform().getOrigin()), size.x(), size.y());
    // Must come before the calls below, which work on the manifold set here.
    result->setPersistentManifold(manifold_);
    // Negative means penetration: a centre 0.4 above an end with a sphere radius of 0.5 gives
    // -0.1.
    const btScalar depth = nearest.distance - sphereRadius;
    // Near misses within the threshold are added as well, so a contact can exist slightly before
    // the shapes touch.
    if (depth < manifold_->getContactBreakingThreshold())
        result->addContactPoint(frame.getBasis() * nearest.normal, frame * nearest.point, depth);
    // Runs even when no point was added, so points left from earlier steps are updated or dropped
    // as the bodies move apart.
    if (manifold_->getNumContacts()) result->refreshContactPoints();
}

void SphereCylinderCollision::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

// The dispatcher's pool hands out blocks the size of Bullet's largest algorithms, convex-convex among them, and
// does not check a request's size in a release build.
static_assert(sizeof(SphereCylinderCollision) <= sizeof(btConvexConvexAlgorithm),
              "SphereCylinderCollision must fit a block of the dispatcher's algorithm pool");

btCollisionAlgorithm* SphereCylinderCollision::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The object is constructed in place because the dispatcher owns the block; a plain new would
    // bypass its pool.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereCylinderCollision));
    return new (memory) SphereCylinderCollision(info, body0, body1, m_swapped);
}

}  // namespace engine
