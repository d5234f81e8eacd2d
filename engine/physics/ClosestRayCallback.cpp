/*
 * Filters the hits Bullet reports along a ray and keeps the nearest acceptable one. Bullet first
 * asks needsCollision about each broadphase candidate, then passes hits to addSingleResult; hit
 * converts the stored result for the caller.
 */
#include "engine/physics/ClosestRayCallback.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

ClosestRayCallback::ClosestRayCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask)
    : from_(from), to_(to), layerMask_(layerMask) {}

bool ClosestRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return PhysicsBody::Of(object).kind() != PhysicsBody::Kind::Trigger;
}

btScalar ClosestRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    // Returning the unchanged fraction rejects a hit without shortening the ray, so colliders
    // behind it can still be found.
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    const PhysicsBody& body = PhysicsBody::Of(*result.m_collisionObject);
    // A hit without shape info has no child index, so -1 is passed on to the body.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = body.ColliderAt(child);
    if (!collider || !(layerMask_ & PhysicsLayers::Mask(collider->object().layer()))) return m_closestHitFraction;
    if (body.ChildContains(child, from_)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    collider_ = collider;
    normal_ = normalInWorldSpace ? result.m_hitNormalLocal
                                 : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return m_closestHitFraction;
}

// Call only after a hit was accepted: until then normal_ is zero and has no direction. A fraction
// of 0.25 on a length of 8 gives distance 2.
RaycastHit ClosestRayCallback::hit(float length) const {
    RaycastHit out;
    out.collider = collider_;
    out.point = ToGlm(from_.lerp(to_, m_closestHitFraction));
    out.normal = ToGlm(normal_.normalized());
    out.distance = length * m_closestHitFraction;
    return out;
}

}  // namespace engine
