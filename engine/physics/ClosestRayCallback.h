#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>

#include "engine/physics/RaycastHit.h"

namespace engine {

// Keeps the closest hit of a ray on a solid collider whose layer is in the mask, skipping trigger volumes and
// colliders that contain the ray's origin.
class ClosestRayCallback : public btCollisionWorld::RayResultCallback {
  public:
    ClosestRayCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    // The hit, with the distance along a ray of length `length`.
    RaycastHit hit(float length) const;

  private:
    btVector3 from_;
    btVector3 to_;
    std::uint32_t layerMask_;
    Collider* collider_ = nullptr;
    btVector3 normal_{0.0f, 0.0f, 0.0f};
};

}  // namespace engine
