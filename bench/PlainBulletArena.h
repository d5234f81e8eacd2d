#pragma once

#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

// PhysicsArena without volumes built on Bullet alone: the same boxes, bodies, masses and kicks, stepped at
// the same fixed step on five frames of six. The yardstick for the engine's physics overhead.
class PlainBulletArena {
  public:
    explicit PlainBulletArena(int bodies);
    ~PlainBulletArena();
    PlainBulletArena(const PlainBulletArena&) = delete;
    PlainBulletArena& operator=(const PlainBulletArena&) = delete;

    void Frame();

  private:
    btRigidBody& Add(std::unique_ptr<btCollisionShape> shape, float mass, float x, float y, float z);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> all_;
    std::vector<btRigidBody*> dynamic_;
    std::size_t next_ = 0;
    int frame_ = 0;
    unsigned seed_ = 7;
};
