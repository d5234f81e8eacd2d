#pragma once

#include <memory>

class btBroadphaseAabbCallback;
class btBroadphaseInterface;
struct btCollisionAlgorithmCreateFunc;
class btCollisionDispatcher;
class btConvexPenetrationDepthSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btNullPairCache;
class btOverlapFilterCallback;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btVector3;

namespace engine {

class CollisionMatrix;

// The Bullet objects of one scene's world. Bullet pairs only solid PhysicsBody entries of different bodies,
// at least one of them dynamic, on layers the collision matrix lets meet; trigger volumes stay out of its
// pairs (the physics system tests them itself). Trigger volumes live in a broadphase of their own, outside
// the dynamics world, so a large volume moving costs Bullet nothing when it updates the solid bodies' pairs.
class BulletWorld {
  public:
    explicit BulletWorld(const CollisionMatrix& matrix);
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;
    ~BulletWorld();

    btDiscreteDynamicsWorld& world() const { return *world_; }
    btCollisionDispatcher& dispatcher() const { return *dispatcher_; }
    // One simulation step of exactly dt.
    void Step(float dt);

    // Puts a body into the dynamics world, or a trigger volume into the volumes' broadphase, and takes it out.
    void Add(btRigidBody& body, bool trigger);
    void Remove(btRigidBody& body, bool trigger);
    // Wakes the sleeping dynamic bodies whose boxes meet the body's box (grown by a touching margin).
    void WakeAround(const btRigidBody& body);
    // Fits a volume's box in the volumes' broadphase to its current pose.
    void UpdateTriggerBox(btRigidBody& volume);

  private:
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_, boxSphere_, sphereCylinder_, cylinderSphere_;
    std::unique_ptr<btConvexPenetrationDepthSolver> penetration_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxCylinder_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btNullPairCache> noPairs_;
    std::unique_ptr<btBroadphaseInterface> triggers_;
};

}  // namespace engine
