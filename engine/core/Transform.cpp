/*
 * Stores a local pose and works out the world pose on demand. Setters change local values, raise a
 * version count and mark the subtree dirty; the world getters call Update, which pulls the
 * parent's world values first and then caches its own. World setters convert into the parent's
 * space and store the result as local values.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/VectorMath.h"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    InvalidateWorld();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Update builds its matrix from this quaternion, and that conversion gives a pure rotation
    // only for unit length.
    localRotation_ = glm::normalize(q);
    InvalidateWorld();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    InvalidateWorld();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}

glm::quat Transform::rotation() const {
    Update();
    return worldRotation_;
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}

glm::vec3 Transform::lossyScale() const {
    Update();
    return lossyScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
    const Transform* up = parent();
    SetLocalPosition(up ? up->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& q) {
    const Transform* up = parent();
    // World rotation is parent times local, so the parent's inverse on the left leaves the local
    // part.
    SetLocalRotation(up ? glm::inverse(up->rotation()) * q : q);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    const Transform* up = parent();
    // Both conversions depend only on the parent, so the two fields can be written before a single
    // invalidation.
    localPosition_ = up ? up->InverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(up ? glm::inverse(up->rotation()) * q : q);
    InvalidateWorld();
}

glm::vec3 Transform::forward() const {
    return Forward(rotation());
}
glm::vec3 Transform::right() const {
    return Right(rotation());
}
glm::vec3 Transform::up() const {
    return Up(rotation());
}

const glm::mat4& Transform::localToWorld() const {
    Update();
    return world_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

unsigned long long Transform::version() const {
    // Adding the ancestors' counts lets a move higher up show here although this transform's own
    // count did not change.
    const Transform* up = parent();
    return ownVersion_ + (up ? up->version() : 0);
}

void Transform::InvalidateWorld() {
    // Counted even when the transform is already dirty, where MarkDirty returns at once; otherwise
    // a second move before the next read would go unnoticed by version().
    ++ownVersion_;
    MarkDirty();
}

void Transform::Reparented(unsigned long long versionBefore) {
    const Transform* up = parent();
    // With 7 before the move and a new parent at 10, the own count wraps to minus 2 and the sum
    // reads 8, one more than before.
    ownVersion_ = versionBefore + 1 - (up ? up->version() : 0);  // wraps as unsigned: the sum is what counts
    MarkDirty();
}

// A dirty transform's descendants are all dirty too (working out a world pose works out the parent's first),
// so a subtree already waiting to be worked out is not walked again.
void Transform::MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    for (SceneObject* child : owner_->children()) child->transform().MarkDirty();
}

void Transform::Update() const {
    if (!dirty_) return;
    // Translation * rotation * scale, built directly: the rotation's columns scaled, the position last.
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    if (const Transform* up = parent()) {
        world_ = up->localToWorld() * local;
        // Normalized again so that rounding errors do not build up down a long parent chain.
        worldRotation_ = glm::normalize(up->rotation() * localRotation_);
        lossyScale_ = up->lossyScale() * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
}

}  // namespace engine
