/*
 * Holds a body's settings and velocities and links them to its PhysicsBody entry while the
 * component is enabled. Setters store their value and bump revision_; velocities of a dynamic body
 * in the world are also passed to the entry and read back from it. Forces only add up in two
 * pending sums until a step uses them.
 */
#include "engine/physics/RigidBody.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void RigidBody::Fields(FieldVisitor& v) {
    v.Field("mass", mass_, field::Above(0).Units("kg"));
    v.Field("drag", drag_, field::AtLeast(0).Units("1/s"));
    v.Field("angularDrag", angularDrag_, field::AtLeast(0).Units("1/s"));
    v.Field("useGravity", useGravity_);
    v.Field("isKinematic", isKinematic_);
    v.Field("freezeRotationX", freezeRotationX_);
    v.Field("freezeRotationY", freezeRotationY_);
    v.Field("freezeRotationZ", freezeRotationZ_);
}

// Only reports the problem; mass_ keeps its value and effectiveMass() substitutes kMinMass.
void RigidBody::CheckMass() const {
    if (mass_ > 0.0f) return;
    Log::Error("RigidBody: field mass must be above 0, got " + std::to_string(mass_) + "; the body weighs " +
                   std::to_string(kMinMass),
               &object());
}

void RigidBody::SetMass(float mass) {
    mass_ = mass;
    CheckMass();
    SettingsChanged();
}

void RigidBody::SetDrag(float drag) {
    drag_ = drag;
    SettingsChanged();
}

void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    SettingsChanged();
}

void RigidBody::SetUseGravity(bool use) {
    useGravity_ = use;
    SettingsChanged();
}

// A kinematic body has no velocity of its own; one turning dynamic starts from what code set meanwhile.
void RigidBody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    if (kinematic) velocity_ = angularVelocity_ = glm::vec3(0.0f);
    isKinematic_ = kinematic;
    if (body_ && !kinematic) {
        body_->SetLinearVelocity(velocity_);
        body_->SetAngularVelocity(angularVelocity_);
    }
    SettingsChanged();
}

void RigidBody::SetFreezeRotation(const glm::bvec3& axes) {
    freezeRotationX_ = axes.x;
    freezeRotationY_ = axes.y;
    freezeRotationZ_ = axes.z;
    SettingsChanged();
}

glm::vec3 RigidBody::velocity() const {
    // For a dynamic body in the world the entry has the current value; velocity_ may be stale
    // until RemoveBody copies it back.
    return body_ && !isKinematic_ ? body_->linearVelocity() : velocity_;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    velocity_ = velocity;
    if (body_ && !isKinematic_) body_->SetLinearVelocity(velocity);
}

glm::vec3 RigidBody::angularVelocity() const {
    return body_ && !isKinematic_ ? body_->angularVelocity() : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& velocity) {
    angularVelocity_ = velocity;
    if (body_ && !isKinematic_) body_->SetAngularVelocity(velocity);
}

bool RigidBody::isSleeping() const {
    return body_ && body_->sleeping();
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    // The modes reduce to a force or a velocity change. With mass 2, an Acceleration of 10 adds a
    // force of 20, and an Impulse of 10 adds 5 units per second.
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += force * effectiveMass();
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force / effectiveMass();
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void RigidBody::AddExplosionForce(float force, const glm::vec3& centre, float radius, ForceMode mode) {
    const glm::vec3 offset = transform().position() - centre;
    const float distance = glm::length(offset);
    if (radius > 0.0f && distance >= radius) return;
    // With force 10, radius 4 and distance 1 the strength is 10 * (1 - 0.25) = 7.5.
    const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    const glm::vec3 direction = distance > 1e-6f ? offset / distance : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * strength, mode);
}

void RigidBody::OnEnabled() {
    // Fields binds mass_ directly without going through SetMass, so the value is checked here as
    // well.
    CheckMass();
    system_ = &PhysicsSystem::Install(scene());
    system_->AddBody(*this);
}

void RigidBody::OnDisabled() {
    // Must run while system_ is set; it also clears body_ and saves a dynamic body's velocities.
    if (system_) system_->RemoveBody(*this);
    system_ = nullptr;
    // Pushes not yet applied are dropped, so they do not act when the body is enabled again.
    pendingForce_ = pendingVelocityChange_ = glm::vec3(0.0f);
}

}  // namespace engine
