/*
 * Builds a walled scene straight on Bullet, then advances it frame by frame, kicking one body each
 * time. The constructor passes floor, walls, pieces and moving bodies through Add, which keeps
 * shapes and bodies in owning vectors while the world holds plain pointers. Frame cycles through
 * dynamic_, the bodies with mass, before it steps the world.
 */
#include "bench/PlainBulletArena.h"

#include <btBulletDynamicsCommon.h>

#include "bench/PhysicsArena.h"

namespace {

constexpr float kStep = 0.02f;

std::unique_ptr<btCollisionShape> Box(float x, float y, float z) {
    // Takes full edge lengths, while btBoxShape wants half extents: 0.6 becomes 0.3.
    return std::make_unique<btBoxShape>(btVector3(x / 2, y / 2, z / 2));
}

}  // namespace

PlainBulletArena::PlainBulletArena(int bodies)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    const float half = PhysicsArena::kHalfSize;
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    Add(Box(2 * half, 1.0f, 2 * half), 0.0f, 0.0f, -0.5f, 0.0f);
    for (float side : {-half, half}) {
        Add(Box(1.0f, 2.0f, 2 * half), 0.0f, side, 1.0f, 0.0f);
        Add(Box(2 * half, 2.0f, 1.0f), 0.0f, 0.0f, 1.0f, side);
    }
    for (int i = 0; i < PhysicsArena::kPieces; ++i) {
        const glm::vec3 p = PhysicsArena::PiecePosition(i);
        Add(Box(3.0f, 2.0f, 0.5f), 0.0f, p.x, p.y, p.z);
    }
    for (int i = 0; i < bodies; ++i) {
        const glm::vec3 p = PhysicsArena::BodyPosition(i);
        std::unique_ptr<btCollisionShape> shape;
        switch (i % 3) {
            case 0:
                shape = std::make_unique<btCapsuleShape>(0.5f, 0.2f);
                break;  // radius 0.5, height 1.2
            case 1:
                shape = std::make_unique<btSphereShape>(0.3f);
                break;
            default:
                shape = Box(0.6f, 0.6f, 0.6f);
                break;
        }
        btRigidBody& body = Add(std::move(shape), 1.0f, p.x, p.y, p.z);
        // Turning only about y keeps the capsules upright.
        if (i % 3 == 0) body.setAngularFactor(btVector3(0.0f, 1.0f, 0.0f));
        dynamic_.push_back(&body);
    }
}

PlainBulletArena::~PlainBulletArena() {
    // Members are destroyed in reverse order, the bodies before world_, so the world must let go
    // of them first or keep dangling pointers.
    for (const auto& body : all_) world_->removeRigidBody(body.get());
}

btRigidBody& PlainBulletArena::Add(std::unique_ptr<btCollisionShape> shape, float mass, float x, float y, float z) {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform.setOrigin(btVector3(x, y, z));
    all_.push_back(std::make_unique<btRigidBody>(info));
    shapes_.push_back(std::move(shape));
    world_->addRigidBody(all_.back().get());
    return *all_.back();
}

void PlainBulletArena::Frame() {
    const auto random = [this](float low, float high) {
        seed_ = seed_ * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the fraction stays
        // below 1.
        return low + (high - low) * static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
    };
    btRigidBody& body = *dynamic_[next_++ % dynamic_.size()];
    body.activate(true);
    body.setLinearVelocity(btVector3(random(-4.0f, 4.0f), 2.0f, random(-4.0f, 4.0f)));
    // With zero substeps Bullet advances by one whole kStep; every sixth call skips it, so six
    // frames cover 5 x 0.02 = 0.1 s.
    if (++frame_ % 6 != 0) world_->stepSimulation(kStep, 0, kStep);
}
