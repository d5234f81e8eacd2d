#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class PhysicsBody;
class PhysicsSystem;

// Puts its object under physics: the colliders on the object and on descendants without a RigidBody of their
// own form its shape. A dynamic body is moved by the simulation and writes its pose back to the object after
// every step; a kinematic one follows its object, pushing what it runs into aside without lending it speed.
// Moving the object from code teleports the body (a dynamic body keeps its velocity). A body with one
// collider turns about that collider's centre, one with several about the object's origin. Bodies never
// sleep. Velocities are in units per second, angular velocity in radians per second.
//
// Drag: every step scales the velocity by max(0, 1 - drag * dt) before that step's forces are added (the same
// for angular velocity with angularDrag).
class RigidBody : public Component {
  public:
    static constexpr float kMinMass = 1e-7f;  // what a body given no weight weighs [Units: kg]

    void Fields(FieldVisitor& v) override;

    float mass() const { return mass_; }
    // Values at or below 0 are refused with an error; the body then weighs kMinMass.
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    // Rotation locks about the world x, y and z axes.
    glm::bvec3 freezeRotation() const { return {freezeRotationX_, freezeRotationY_, freezeRotationZ_}; }
    void SetFreezeRotation(const glm::bvec3& axes);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    // Applied during the next physics step (see ForceMode). Ignored on a kinematic body or one not in the
    // world.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `centre` with `force` times (1 - distance / radius): full strength at the
    // centre, nothing at or beyond the radius (a radius of 0 or less gives full strength everywhere). The
    // distance is measured to the object's position; a body exactly at the centre is pushed straight up.
    void AddExplosionForce(float force, const glm::vec3& centre, float radius, ForceMode mode = ForceMode::Impulse);

    // True while the body rests asleep: after about two seconds at rest it stops being simulated until a
    // push, a change of its settings or position, or the loss of what holds it wakes it.
    bool isSleeping() const;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend class PhysicsBody;
    friend class PhysicsSystem;

    float effectiveMass() const { return mass_ > 0.0f ? mass_ : kMinMass; }
    void CheckMass() const;
    void SettingsChanged() { ++revision_; }

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotationX_ = false;
    bool freezeRotationY_ = false;
    bool freezeRotationZ_ = false;

    // Velocities kept while the body is out of the world or kinematic.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    // What the next step adds: a force through Bullet, a velocity change directly.
    glm::vec3 pendingForce_{0.0f};
    glm::vec3 pendingVelocityChange_{0.0f};
    unsigned revision_ = 0;  // bumped by every settings change
    PhysicsSystem* system_ = nullptr;
    PhysicsBody* body_ = nullptr;  // set while the body is in the world
};

}  // namespace engine
