/*
 * Builds a closed physics scene and keeps it busy. The constructor creates the scene, installs
 * physics, lays out the fixed boxes and then adds the moving bodies, whose pointers are kept in
 * bodies_. Frame walks that list in turn, giving one body a new velocity before it advances the
 * runtime. The scene owns the objects, so the stored pointers hold only while it lives.
 */
#include "bench/PhysicsArena.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/FrameStepper.h"

using engine::PhysicsLayers;
using engine::SceneObject;

// Four columns by four rows, 10 units apart: piece 6 is in column 2, row 1, at x = 5, z = -5.
glm::vec3 PhysicsArena::PiecePosition(int i) {
    return {-15.0f + 10.0f * static_cast<float>(i % 4), 1.0f, -15.0f + 10.0f * static_cast<float>(i / 4)};
}

// Spread over the arena on a grid of 4 units, one row above the other every hundred bodies.
glm::vec3 PhysicsArena::BodyPosition(int i) {
    // Body 123 lands at x = -6, y = 3, z = -10. Body rows stay at least 1 unit in z from the rows
    // of pieces, so no centre starts inside one.
    return {-18.0f + 4.0f * static_cast<float>(i % 10), 1.0f + 2.0f * static_cast<float>(i / 100),
            -18.0f + 4.0f * static_cast<float>(i / 10 % 10)};
}

PhysicsArena::PhysicsArena(int bodies, bool volumes) {
    scene_ = &runtime_.AdoptScene(std::make_unique<engine::Scene>(runtime_, "bench"));
    physics_ = &engine::PhysicsSystem::Install(*scene_);
    // Centred half a unit down and 1 thick, the floor has its top at y = 0, where the walls and
    // pieces stand.
    Static("Floor", {0.0f, -0.5f, 0.0f}, {2 * kHalfSize, 1.0f, 2 * kHalfSize}, PhysicsLayers::Floor);
    for (float side : {-kHalfSize, kHalfSize}) {
        Static("Wall", {side, 1.0f, 0.0f}, {1.0f, 2.0f, 2 * kHalfSize}, PhysicsLayers::Wall);
        Static("Wall", {0.0f, 1.0f, side}, {2 * kHalfSize, 2.0f, 1.0f}, PhysicsLayers::Wall);
    }
    for (int i = 0; i < kPieces; ++i) Static("Piece", PiecePosition(i), {3.0f, 2.0f, 0.5f}, PhysicsLayers::Wall);
    for (int i = 0; i < bodies; ++i) Dynamic(i, volumes);
}

void PhysicsArena::Frame() {
    // The modulo needs at least one body; with 100, each is kicked once every 100 frames.
    engine::RigidBody& body = *bodies_[next_++ % bodies_.size()];
    body.SetVelocity({runtime_.random().Range(-4.0f, 4.0f), 2.0f, runtime_.random().Range(-4.0f, 4.0f)});
    runtime_.Frame(test::kFrame);
}

// Without a RigidBody, unlike the objects made by Dynamic, the box stays put.
void PhysicsArena::Static(const char* name, const glm::vec3& position, const glm::vec3& size, int layer) {
    SceneObject& o = scene_->CreateObject(name);
    o.transform().SetPosition(position);
    o.SetLayer(layer);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
}

void PhysicsArena::Dynamic(int i, bool volumes) {
    SceneObject& o = scene_->CreateObject("Body");
    o.transform().SetPosition(BodyPosition(i));
    switch (i % 3) {
        case 0: {
            o.SetLayer(PhysicsLayers::Fighter);
            o.AddComponent<engine::CapsuleCollider>().SetHeight(1.2f);
            if (volumes) {
                SceneObject& range = scene_->CreateObject("Range", &o);
                range.SetLayer(PhysicsLayers::Trigger);
                auto& sphere = range.AddComponent<engine::SphereCollider>();
                sphere.SetRadius(3.0f);
                sphere.SetIsTrigger(true);
            }
            break;
        }
        case 1:
            o.SetLayer(PhysicsLayers::Bomb);
            o.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
            break;
        default:
            o.SetLayer(PhysicsLayers::Debris);
            o.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.6f));
            break;
    }
    auto& body = o.AddComponent<engine::RigidBody>();
    // Locking x and z keeps the capsule upright while it can still turn about y.
    if (i % 3 == 0) body.SetFreezeRotation({true, false, true});
    bodies_.push_back(&body);
}
