#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btVector3.h>

class btPersistentManifold;

namespace engine {

// Bullet's narrow phase for a sphere against a cylinder along its own y axis (btCylinderShape), however the
// cylinder is turned in the world: the closest points worked out directly, as Bullet's own sphere-box test
// does, instead of general GJK. Fighters, bombs and debris are spheres, and a round floor is a cylinder under
// all of them. Bullet's x and z cylinders share the shape type this is registered for and would be read as y
// ones: the engine makes none (CylinderCollider makes btCylinderShape only).
class SphereCylinderCollision : public btActivatingCollisionAlgorithm {
  public:
    // The point of an upright cylinder's surface nearest a point given in the cylinder's frame, the surface's
    // outward normal there and the signed distance (negative inside). A point inside leaves through the
    // nearest face; on the axis the side's normal is +x.
    struct Nearest {
        btVector3 point;
        btVector3 normal;
        btScalar distance;
    };
    static Nearest NearestOnCylinder(const btVector3& local, btScalar radius, btScalar halfHeight);

    SphereCylinderCollision(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                            const btCollisionObjectWrapper* body1, bool swapped);
    SphereCylinderCollision(const SphereCylinderCollision&) = delete;
    SphereCylinderCollision& operator=(const SphereCylinderCollision&) = delete;
    ~SphereCylinderCollision() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Registered for (sphere, cylinder), and with `m_swapped` set for (cylinder, sphere).
    struct CreateFunc : public btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

  private:
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_;
};

}  // namespace engine
