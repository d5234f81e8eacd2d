#pragma once

#include <memory>

class btBroadphaseInterface;
struct btCollisionAlgorithmCreateFunc;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace engine {

class CollisionMatrix;

// The Bullet objects of one scene's world. Bullet pairs only solid PhysicsBody entries of different bodies,
// at least one of them dynamic, on layers the collision matrix lets meet; trigger volumes stay out of its
// pairs (the physics system tests them itself).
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

private:
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_, boxSphere_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace engine
