/*
 * Ties a collider to its scene's physics system: enabling adds it, disabling removes it, and
 * changes in between are passed on through ShapeChanged. It also finds the body a collider belongs
 * to and computes its world box from the subclass's ShapeBounds.
 */
#include "engine/physics/Collider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// Starts at 1 and never reuses a number, so serials give a strict creation order.
std::uint64_t NextSerial() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

Collider::Collider() : serial_(NextSerial()) {}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

RigidBody* Collider::attachedRigidbody() const {
    // A disabled RigidBody is passed over and the search goes on to the parent.
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (RigidBody* body = o->GetComponent<RigidBody>(); body && body->enabled()) return body;
    return nullptr;
}

Bounds Collider::bounds() const {
    const Bounds local = ShapeBounds(shapeScale());
    const glm::mat3 rotation = glm::mat3_cast(transform().rotation());
    glm::mat3 absRotation;
    // Absolute entries give the box around the rotated box: a quarter turn about y takes extents
    // (1, 2, 3) to (3, 2, 1).
    for (int i = 0; i < 3; ++i) absRotation[i] = glm::abs(rotation[i]);
    const glm::vec3 centre = transform().TransformPoint(center_) + rotation * local.center();
    return Bounds::FromCenterExtents(centre, absRotation * local.extents());
}

glm::vec3 Collider::shapeScale() const {
    return glm::abs(transform().lossyScale());
}

void Collider::Fields(FieldVisitor& v) {
    v.Field("isTrigger", isTrigger_);
    v.Field("center", center_, field::Units("world units"));
}

void Collider::OnEnabled() {
    system_ = &PhysicsSystem::Install(scene());
    system_->AddCollider(*this);
}

void Collider::OnDisabled() {
    if (system_) system_->RemoveCollider(*this);
    system_ = nullptr;
}

// Outside the world system_ is null and nothing needs telling.
void Collider::ShapeChanged() {
    if (system_) system_->ColliderChanged(*this);
}

}  // namespace engine
