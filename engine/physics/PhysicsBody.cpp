/*
 * Keeps one Bullet body in step with a scene object and its colliders. Changes only mark the
 * entry; Flush takes it out of the world, rebuilds its shapes if asked, and puts it back. Before a
 * step SyncFromScene picks up moves made in the scene and CheckMember decides whether a moved
 * collider needs new shapes; PrepareStep then hands over settings and forces, and WriteBack
 * returns the simulated pose afterwards. Stored transform versions tell moves by code from those
 * WriteBack made.
 */
#include "engine/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {
namespace {

// Tolerances below which a member's frame or scale counts as unchanged (float noise of a moving body).
constexpr float kFrameTolerance = 1e-4f;
constexpr float kRotationTolerance = 1e-6f;

// The dot product of two unit quaternions is the cosine of half the angle between them, so the
// tolerance lets about 0.003 radians pass. The absolute value is needed because q and -q are the
// same rotation.
bool Near(const btTransform& a, const btTransform& b) {
    return a.getOrigin().distance2(b.getOrigin()) < kFrameTolerance * kFrameTolerance &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - kRotationTolerance;
}

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(kFrameTolerance)));
}

// Bullet damps by v *= (1 - d)^dt; this d makes one step scale v by 1 - drag * dt (clamped at 0).
btScalar DampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    const float perStep = 1.0f - drag * dt;
    // A drag that would use up the whole velocity within one step stops the body; without this
    // exit pow would get a negative base.
    if (perStep <= 0.0f) return 1.0f;
    // With drag 2 and dt 0.02, perStep is 0.96 and the result 1 - 0.96^50, about 0.87; Bullet's (1
    // - 0.87)^0.02 then gives 0.96 back.
    return 1.0f - std::pow(perStep, 1.0f / dt);
}

}  // namespace

// The Bullet body starts on an empty compound; pending_ begins as Rebuild, so the first Flush puts
// the real shapes in.
PhysicsBody::PhysicsBody(Kind kind, SceneObject& object, RigidBody* rigidBody, const void* key, SceneObject& listener)
    : kind_(kind),
      object_(&object),
      rigidBody_(rigidBody),
      key_(key),
      listener_(&listener),
      compound_(std::make_unique<btCompoundShape>()),
      bullet_(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, compound_.get()))),
      offset_(btTransform::getIdentity()),
      offsetInverse_(btTransform::getIdentity()),
      kinematic_(kind == Kind::Trigger || (rigidBody && rigidBody->isKinematic())) {
    bullet_->setUserPointer(this);
    // Without this flag, adding the body to a dynamics world would overwrite the gravity
    // SetDynamicMass chose for it.
    bullet_->setFlags(bullet_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

// Defined here because the header only declares the Bullet types, and unique_ptr needs them
// complete to delete them.
PhysicsBody::~PhysicsBody() = default;

bool PhysicsBody::sleeping() const {
    return inWorld_ && dynamic() && !bullet_->isActive();
}

PhysicsBody& PhysicsBody::Of(const btCollisionObject& object) {
    return *static_cast<PhysicsBody*>(object.getUserPointer());
}

void PhysicsBody::AddCollider(Collider& collider) {
    const auto at = std::find_if(members_.begin(), members_.end(),
                                 [&](const Member& m) { return m.collider->serial() > collider.serial(); });
    // The frame and scales are placeholders that Rebuild fills in.
    members_.insert(at, Member{&collider, 0, btTransform::getIdentity(), glm::vec3(1.0f), glm::vec3(1.0f)});
    MarkRebuild();
}

// The built shape and its collider pointer stay in children_ until the next Flush rebuilds them.
void PhysicsBody::RemoveCollider(const Collider& collider) {
    std::erase_if(members_, [&](const Member& m) { return m.collider == &collider; });
    MarkRebuild();
}

const PhysicsBody::Child* PhysicsBody::ChildAt(int index) const {
    // For a lone shape Bullet's index is not a child index; for a triangle mesh it can be a
    // triangle's. It is therefore ignored.
    if (children_.size() == 1) return &children_.front();
    return index >= 0 && index < childCount() ? &children_[index] : nullptr;
}

Collider* PhysicsBody::ColliderAt(int index) const {
    const Child* child = ChildAt(index);
    return child ? child->collider : nullptr;
}

const btCollisionShape& PhysicsBody::childShape(int index) const {
    return *children_[index].shape.get();
}

btTransform PhysicsBody::childWorld(int index) const {
    return WorldOf(children_[index]);
}

// A single shape is the Bullet body's own; children of a compound sit at their frames in it.
btTransform PhysicsBody::WorldOf(const Child& child) const {
    return children_.size() == 1 ? bullet_->getWorldTransform() : bullet_->getWorldTransform() * child.frame;
}

bool PhysicsBody::ChildContains(int index, const btVector3& point) const {
    const Child* child = ChildAt(index);
    return child && ShapeOverlap::Contains(*child->shape.get(), WorldOf(*child), point);
}

void PhysicsBody::MarkReinsert() {
    // A pending rebuild already includes reinsertion and must not be weakened to it.
    if (pending_ == Pending::None) pending_ = Pending::Reinsert;
}

void PhysicsBody::MarkRebuild() {
    pending_ = Pending::Rebuild;
}

void PhysicsBody::Flush(BulletWorld& world) {
    if (pending_ == Pending::None) return;
    // Leaving comes first, so that shape, layer and flags change only while the body is outside
    // the world.
    Leave(world);
    if (pending_ == Pending::Rebuild) Rebuild();
    layer_ = object_->layer();
    if (!PhysicsLayers::Valid(layer_))
        Log::Error("physics: layer " + std::to_string(layer_) + " is outside 0..31; its colliders meet nothing",
                   object_);
    // Needs the shape Rebuild has just set, since the inertia is worked out from it.
    ApplyKind();
    world.Add(*bullet_, kind_ == Kind::Trigger);
    // Bullet puts static bodies to sleep, and dynamic ones once they rest (they wake on any push, any change
    // of their settings, and when something under or beside them goes); volumes and kinematic bodies stay
    // awake, with their boxes kept current.
    if (dynamic()) {
        // A body that was kinematic still carries DISABLE_DEACTIVATION, which plain activate does
        // not replace; the state has to be forced. The activate call then also resets the sleep
        // timer.
        bullet_->forceActivationState(ACTIVE_TAG);
        bullet_->activate(true);
    } else if (kind_ != Kind::Static || kinematic_) {
        bullet_->forceActivationState(DISABLE_DEACTIVATION);
    }
    inWorld_ = true;
    pending_ = Pending::None;
}

void PhysicsBody::Leave(BulletWorld& world) {
    if (!inWorld_) return;
    // Whatever rested on or against this entry must fall or move now.
    if (kind_ != Kind::Trigger) world.WakeAround(*bullet_);
    world.Remove(*bullet_, kind_ == Kind::Trigger);
    inWorld_ = false;
}

void PhysicsBody::UpdateTriggerBox(BulletWorld& world) {
    if (inWorld_ && kind_ == Kind::Trigger) world.UpdateTriggerBox(*bullet_);
}

btTransform PhysicsBody::ObjectPose() const {
    const Transform& t = object_->transform();
    return ToBullet(t.rotation(), t.position());
}

// The collider's centre and rotation as seen from the object, without scale: for an unrotated
// object at (1, 0, 0) and a centre at world (1, 2, 0) the origin is (0, 2, 0).
btTransform PhysicsBody::FrameOf(const Collider& collider) const {
    const Transform& t = collider.transform();
    return ObjectPose().inverseTimes(ToBullet(t.rotation(), t.TransformPoint(collider.center())));
}

void PhysicsBody::Rebuild() {
    std::vector<Child> children;
    // Each member's frame and scale are recorded even if no shape results, as CheckMember compares
    // against them. Members without a usable shape get no child, so child indices may differ from
    // member indices.
    for (Member& m : members_) {
        m.version = m.collider->transform().version();
        m.frame = FrameOf(*m.collider);
        m.scale = m.collider->shapeScale();
        m.lossyScale = m.collider->transform().lossyScale();
        BulletShape shape = m.collider->CreateShape(m.scale);
        if (!shape) continue;
        if (kind_ == Kind::Body && !shape.convex()) {
            Log::Error("MeshCollider: a mesh that is not convex cannot belong to a RigidBody; set convex",
                       &m.collider->object());
            continue;
        }
        children.push_back(Child{m.collider, std::move(shape), m.frame});
    }
    // One shape is the body's own, placed by the offset; only several need a compound.
    std::unique_ptr<btCompoundShape> compound;
    offset_.setIdentity();
    btCollisionShape* shape = nullptr;
    if (children.size() == 1) {
        offset_ = children.front().frame;
        shape = children.front().shape.get();
    } else {
        // Also taken when no shape was built: the body then holds an empty compound.
        compound = std::make_unique<btCompoundShape>();
        for (const Child& c : children) compound->addChildShape(c.frame, c.shape.get());
        shape = compound.get();
    }
    offsetInverse_ = offset_.inverse();
    // The body must point at the new shape before the assignments below free the old ones.
    bullet_->setCollisionShape(shape);
    compound_ = std::move(compound);
    children_ = std::move(children);
    version_ = object_->transform().version();
    bullet_->setCenterOfMassTransform(ObjectPose() * offset_);
    // Inertia and the continuous collision sizes depend on the shape, so the next PrepareStep of a
    // dynamic body applies the settings again.
    settingsApplied_ = false;
}

void PhysicsBody::ApplyKind() {
    // All three flags are cleared first because an entry can change between dynamic, static and
    // kinematic during its life.
    int flags =
        bullet_->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (dynamic()) {
        SetDynamicMass();
        bullet_->setCollisionFlags(flags);
        return;
    }
    bullet_->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    if (kind_ == Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= kinematic_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Written after setMassProps, which marks a body of zero mass static by itself; a kinematic
    // one would otherwise carry both flags.
    bullet_->setCollisionFlags(flags);
    bullet_->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    bullet_->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
}

// Order matters: Bullet stores gravity as a force worked out from the current mass, so setGravity
// has to follow setMassProps.
void PhysicsBody::SetDynamicMass() {
    const float mass = rigidBody_->effectiveMass();
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    bullet_->getCollisionShape()->calculateLocalInertia(mass, inertia);
    bullet_->setMassProps(mass, inertia);
    bullet_->updateInertiaTensor();
    const float g = rigidBody_->useGravity() ? -PhysicsSystem::kGravity : 0.0f;
    bullet_->setGravity(btVector3(0.0f, g, 0.0f));
}

void PhysicsBody::ApplySettings(float dt) {
    const RigidBody& rb = *rigidBody_;
    SetDynamicMass();
    // The damping values hold for this dt only, which is why PrepareStep comes back here when the
    // step length changes.
    bullet_->setDamping(DampingFor(rb.drag(), dt), DampingFor(rb.angularDrag(), dt));
    const glm::bvec3 locks = rb.freezeRotation();
    bullet_->setAngularFactor(btVector3(locks.x ? 0.0f : 1.0f, locks.y ? 0.0f : 1.0f, locks.z ? 0.0f : 1.0f));
    // Bullet's gyroscopic term, w x Iw, is zero for a body locked about every axis (it has no angular velocity
    // when a step begins), so such a body skips working it out.
    const bool turns = !(locks.x && locks.y && locks.z);
    const int flags = bullet_->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    bullet_->setFlags(turns ? flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY : flags);
    // Continuous collision once a step moves the body more than half its thinnest side.
    btVector3 min, max;
    bullet_->getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 size = max - min;
    // A box of size (1, 0.2, 1) gives half = 0.1: sweeping starts beyond 0.1 of motion per step,
    // with a sphere of radius 0.08 that fits inside the shape.
    const btScalar half = 0.5f * std::min({size.x(), size.y(), size.z()});
    bullet_->setCcdMotionThreshold(half);
    bullet_->setCcdSweptSphereRadius(0.8f * half);
    bullet_->activate(true);
    settingsApplied_ = true;
    appliedRevision_ = rb.revision_;
    appliedDt_ = dt;
}

void PhysicsBody::SyncFromScene(std::vector<Collider*>& moved, BulletWorld& world) {
    if (object_->layer() != layer_) MarkReinsert();
    if (kind_ == Kind::Body && rigidBody_->isKinematic() != kinematic_) {
        kinematic_ = !kinematic_;
        MarkReinsert();
    }
    for (Member& m : members_) {
        const unsigned long long v = m.collider->transform().version();
        if (v == m.version) continue;
        m.version = v;
        // Only noted here, even when the whole object moved; whether the shapes must change is
        // left to CheckMember.
        moved.push_back(m.collider);
    }
    const unsigned long long v = object_->transform().version();
    // WriteBack stores the version it causes, so a simulated move ends here and only moves from
    // elsewhere go on.
    if (v == version_) return;
    version_ = v;
    // The switch happens once: kinematic_ is not set back for a static entry, so later moves need
    // no reinsertion.
    if (kind_ == Kind::Static && !kinematic_) {
        kinematic_ = true;
        MarkReinsert();
    }
    // A solid moved by code may leave bodies asleep on it hanging: they wake where it was.
    if (kind_ == Kind::Static && inWorld_) world.WakeAround(*bullet_);
    bullet_->setCenterOfMassTransform(ObjectPose() * offset_);
    if (dynamic()) bullet_->activate(true);  // moved by code
}

void PhysicsBody::CheckMember(const Collider& collider) {
    const auto it =
        std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.collider == &collider; });
    if (it == members_.end()) return;
    // A collider on the entry's own object sits at its centre offset, scaled: only a new scale moves it.
    if (&collider.object() == object_ && collider.transform().lossyScale() == it->lossyScale) return;
    // Moving the whole object changes a collider's version but not its frame relative to the
    // object, so no rebuild follows; the tolerances absorb the rounding.
    if (!Near(FrameOf(collider), it->frame) || !Near(collider.shapeScale(), it->scale)) MarkRebuild();
}

void PhysicsBody::PrepareStep(float dt) {
    if (!dynamic()) {
        // Pushes on a kinematic body are dropped, not saved up for when it turns dynamic.
        if (rigidBody_) rigidBody_->pendingForce_ = rigidBody_->pendingVelocityChange_ = glm::vec3(0.0f);
        stepVelocity_ = glm::vec3(0.0f);
        return;
    }
    RigidBody& rb = *rigidBody_;
    if (!settingsApplied_ || rb.revision_ != appliedRevision_ || dt != appliedDt_) ApplySettings(dt);
    // The zero test matters: waking the body without a push would keep it from ever staying
    // asleep.
    if (rb.pendingForce_ != glm::vec3(0.0f)) {
        bullet_->activate(true);
        bullet_->applyCentralForce(ToBullet(rb.pendingForce_));
    }
    if (rb.pendingVelocityChange_ != glm::vec3(0.0f)) {
        bullet_->activate(true);
        // A velocity change is added at once, whatever the mass, while the force above is left for
        // Bullet to integrate.
        bullet_->setLinearVelocity(bullet_->getLinearVelocity() + ToBullet(rb.pendingVelocityChange_));
    }
    rb.pendingForce_ = rb.pendingVelocityChange_ = glm::vec3(0.0f);
    // Bullet's angular factor only filters impulses; a locked axis also keeps no velocity set from code.
    bullet_->setAngularVelocity(bullet_->getAngularVelocity() * bullet_->getAngularFactor());
    // Taken after the pending velocity change but before the step, so it holds no effect yet of
    // the force, gravity or contacts.
    stepVelocity_ = ToGlm(bullet_->getLinearVelocity());
}

void PhysicsBody::WriteBack() {
    if (!dynamic() || !bullet_->isActive()) return;  // a sleeping body has not moved
    // Undoes the offset: with an unrotated offset of (0, 1, 0), a Bullet pose at (5, 3, 0) puts
    // the object at (5, 2, 0).
    const btTransform pose = bullet_->getWorldTransform() * offsetInverse_;
    Transform& t = object_->transform();
    t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    // Read after the write, for the object and its colliders alike; otherwise the next
    // SyncFromScene would take this move for one made by code.
    version_ = t.version();
    for (Member& m : members_) m.version = m.collider->transform().version();
}

glm::vec3 PhysicsBody::linearVelocity() const {
    return ToGlm(bullet_->getLinearVelocity());
}
void PhysicsBody::SetLinearVelocity(const glm::vec3& velocity) {
    // Bullet does not move a sleeping body, so it is woken for the new velocity to have effect.
    bullet_->activate(true);
    bullet_->setLinearVelocity(ToBullet(velocity));
}
glm::vec3 PhysicsBody::angularVelocity() const {
    return ToGlm(bullet_->getAngularVelocity());
}
void PhysicsBody::SetAngularVelocity(const glm::vec3& velocity) {
    bullet_->activate(true);
    // For a dynamic body, the part about an axis locked by freezeRotation is removed again by the
    // next PrepareStep.
    bullet_->setAngularVelocity(ToBullet(velocity));
}

}  // namespace engine
