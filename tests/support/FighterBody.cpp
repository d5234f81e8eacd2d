/*
 * Gives an object the body of a fighter: AddTo sets the layer and the rigid body, then adds the
 * collider for the chosen shape and, if the fighter walks, a navigation agent. The parts are
 * returned so that a test can adjust them further.
 */
#include "tests/support/FighterBody.h"

#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace test {
namespace {

constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;

engine::Collider& AddCollider(engine::SceneObject& o, FighterBody::Shape shape) {
    switch (shape) {
        case FighterBody::Shape::Capsule: {
            auto& capsule = o.AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(kRadius);
            capsule.SetHeight(kHeight);
            // Raised by half its height, 0.9, so that its lower end rests on the object's
            // position.
            capsule.SetCenter({0.0f, kHeight / 2.0f, 0.0f});
            return capsule;
        }
        case FighterBody::Shape::Ball: {
            auto& ball = o.AddComponent<engine::SphereCollider>();
            // No centre is set, so unlike the other shapes the ball surrounds the object's
            // position.
            ball.SetRadius(kRadius);
            return ball;
        }
        // Leaves the switch for the code below it, which also gives the function a return value on
        // every path.
        case FighterBody::Shape::Sphere:
            break;
    }
    auto& sphere = o.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(kRadius);
    // Raised by its own radius, so its lowest point touches the object's position.
    sphere.SetCenter({0.0f, kRadius, 0.0f});
    return sphere;
}

engine::NavAgent& AddAgent(engine::SceneObject& o) {
    auto& agent = o.AddComponent<engine::NavAgent>();
    agent.SetSpeed(3.6f);
    agent.SetAcceleration(10.0f);
    agent.SetAngularSpeed(540.0f);
    agent.SetRadius(kRadius);
    agent.SetStoppingDistance(0.3f);
    // The agent moves the object but does not turn it; its heading is left to others.
    agent.SetUpdateRotation(false);
    return agent;
}

}  // namespace

FighterBody::Parts FighterBody::AddTo(engine::SceneObject& o) const {
    o.SetLayer(engine::PhysicsLayers::Fighter);
    auto& body = o.AddComponent<engine::RigidBody>();
    body.SetDrag(4.0f);
    body.SetAngularDrag(1.0f);
    // All three axes are frozen, so collisions cannot tip or spin the fighter.
    body.SetFreezeRotation(glm::bvec3(true));
    body.SetIsKinematic(kinematic);
    engine::Collider& collider = AddCollider(o, shape);
    return {body, collider, walks ? &AddAgent(o) : nullptr};
}

}  // namespace test
