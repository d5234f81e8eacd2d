#include "engine/physics/BulletWorld.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCylinderCollision.h"

namespace engine {
namespace {

// Bullet's pools start at 4,096 manifolds and collision algorithms, cleared at every level load; an arena
// uses a few hundred, and Bullet takes more from the heap when a pool runs out.
constexpr int kPoolSize = 512;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    return info;
}

// A box on a cylinder gets GJK's one point a step; turning the box a little this many times finds the others
// of a face lying on the cylinder's top, so a fallen hat rests on its corners and falls asleep.
std::unique_ptr<btCollisionAlgorithmCreateFunc> BoxOnCylinder(btConvexPenetrationDepthSolver& penetration) {
    auto create = std::make_unique<btConvexConvexAlgorithm::CreateFunc>(&penetration);
    create->m_numPerturbationIterations = 3;
    create->m_minimumPointsPerturbationThreshold = 3;
    return create;
}

// Boxes closer than this touch, for waking what rests on a body that goes.
constexpr btScalar kWakeMargin = 0.05f;

// Wakes every sleeping dynamic body it is shown.
class Waker : public btBroadphaseAabbCallback {
  public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto& object = *static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!object.isStaticOrKinematicObject() && !object.isActive()) object.activate(true);
        return true;
    }
};

class PairFilter : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const CollisionMatrix& matrix) : matrix_(&matrix) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const PhysicsBody& a = PhysicsBody::Of(*static_cast<btCollisionObject*>(proxy0->m_clientObject));
        const PhysicsBody& b = PhysicsBody::Of(*static_cast<btCollisionObject*>(proxy1->m_clientObject));
        if (a.key() == b.key()) return false;
        if (a.kind() == PhysicsBody::Kind::Trigger || b.kind() == PhysicsBody::Kind::Trigger) return false;
        return (a.dynamic() || b.dynamic()) && matrix_->Collides(a.layer(), b.layer());
    }

  private:
    const CollisionMatrix* matrix_;
};

}  // namespace

BulletWorld::BulletWorld(const CollisionMatrix& matrix)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      sphereBox_(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      boxSphere_(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      sphereCylinder_(std::make_unique<SphereCylinderCollision::CreateFunc>()),
      cylinderSphere_(std::make_unique<SphereCylinderCollision::CreateFunc>()),
      penetration_(std::make_unique<btGjkEpaPenetrationDepthSolver>()),
      boxCylinder_(BoxOnCylinder(*penetration_)),
      filter_(std::make_unique<PairFilter>(matrix)),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      noPairs_(std::make_unique<btNullPairCache>()) {
    // The volumes' broadphase only answers box queries: no pairs, and a moved box is not tested at once.
    auto triggers = std::make_unique<btDbvtBroadphase>(noPairs_.get());
    triggers->m_deferedcollide = true;
    triggers_ = std::move(triggers);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Fighters and bombs are spheres on box and cylinder floors and walls: direct tests, not general GJK.
    boxSphere_->m_swapped = true;
    cylinderSphere_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE, sphereCylinder_.get());
    dispatcher_->registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, cylinderSphere_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE, boxCylinder_.get());
    dispatcher_->registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, boxCylinder_.get());
    world_->setGravity(btVector3(0.0f, -PhysicsSystem::kGravity, 0.0f));
    // Static bodies are put to sleep by Bullet and keep the box they were added with.
    world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() = default;

void BulletWorld::Step(float dt) {
    world_->stepSimulation(dt, 0, dt);
}

void BulletWorld::Add(btRigidBody& body, bool trigger) {
    if (!trigger) {
        world_->addRigidBody(&body);
        return;
    }
    btVector3 min, max;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), min, max);
    body.setBroadphaseHandle(triggers_->createProxy(min, max, body.getCollisionShape()->getShapeType(), &body,
                                                    btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter,
                                                    dispatcher_.get()));
}

void BulletWorld::Remove(btRigidBody& body, bool trigger) {
    if (!trigger) {
        world_->removeRigidBody(&body);
        return;
    }
    triggers_->destroyProxy(body.getBroadphaseHandle(), dispatcher_.get());
    body.setBroadphaseHandle(nullptr);
}

void BulletWorld::WakeAround(const btRigidBody& body) {
    btVector3 min, max;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), min, max);
    const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    Waker waker;
    world_->getBroadphase()->aabbTest(min - margin, max + margin, waker);
}

void BulletWorld::UpdateTriggerBox(btRigidBody& volume) {
    btVector3 min, max;
    volume.getCollisionShape()->getAabb(volume.getWorldTransform(), min, max);
    triggers_->setAabb(volume.getBroadphaseHandle(), min, max, dispatcher_.get());
}

}  // namespace engine
