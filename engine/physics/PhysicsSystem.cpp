/*
 * Runs a scene's physics step on a BulletWorld and turns the result into contact and trigger
 * notifications. A collider's record points at the PhysicsBody entry that holds its shape: the
 * entry of the nearest RigidBody at or above its object, or one of its own if it is a trigger or
 * has no such body. New and changed entries wait behind flushNeeded_ until Flush hands them to
 * Bullet, before a step or a ray cast. After a step, contacts and overlaps are collected into
 * lists that two PairTrackers turn into phases for PhysicsNotifier.
 */
#include "engine/physics/PhysicsSystem.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/ClosestRayCallback.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsNotifier.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

using Kind = PhysicsBody::Kind;

// Solid colliders closer than this touch.
constexpr float kTouchDistance = 0.01f;
constexpr float kMaxRayLength = 1e5f;

}  // namespace

PhysicsSystem& PhysicsSystem::Install(Scene& scene) {
    if (PhysicsSystem* existing = scene.system<PhysicsSystem>()) return *existing;
    return scene.AddSystem<PhysicsSystem>();
}

// matrix_ is declared before world_, so it is already constructed when it is passed on here.
PhysicsSystem::PhysicsSystem() : world_(std::make_unique<BulletWorld>(matrix_)) {}

// The entries leave while the world still exists.
PhysicsSystem::~PhysicsSystem() {
    for (const auto& entry : entries_) entry->Leave(*world_);
}

void PhysicsSystem::PhysicsStep(float dt) {
    Flush();
    SyncFromScene();
    // SyncFromScene can mark entries and move colliders between them; this Flush brings that into
    // the world before forces are prepared and the step runs.
    Flush();
    Prepare(dt);
    world_->Step(dt);
    WriteBack();
    CollectContacts();
    // Volumes follow the bodies they ride on; overlaps are tested where the step left everything.
    SyncFromScene();
    Flush();
    // The boxes must match the poses after the step before CollectOverlaps searches for partners.
    world_->world().updateAabbs();
    for (const auto& entry : entries_) entry->UpdateTriggerBox(*world_);
    CollectOverlaps();
    // Handlers run only once both lists are complete, so what they change cannot disturb the
    // collecting.
    Notify();
    HideFallen();
}

void PhysicsSystem::HideFallen() {
    // Hiding an object disables its RigidBody, which removes its entry from entries_, so the
    // objects are gathered first and hidden in a second loop.
    std::vector<SceneObject*> fallen;
    for (const auto& entry : entries_)
        if (entry->dynamic() && entry->object().transform().position().y < kFallLimit)
            fallen.push_back(&entry->object());
    for (SceneObject* object : fallen) object->SetActive(false);
}

void PhysicsSystem::Shutdown() {
    contactTracker_.Clear();
    triggerTracker_.Clear();
    contacts_.clear();
    overlaps_.clear();
}

bool PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            std::uint32_t layerMask, RaycastHit& hit) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too, along with a zero direction and a
    // distance of 0 or less.
    if (!(length > 1e-6f) || !(maxDistance > 0.0f)) return false;
    Flush();
    // The cap keeps the end point finite even for an infinite maxDistance. The direction need not
    // be normalized: (0, 0, 2) with maxDistance 5 ends 5 units along z, not 10.
    const float reach = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction / length * reach);
    ClosestRayCallback callback(from, to, layerMask);
    world_->world().rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    hit = callback.hit(reach);
    return true;
}

void PhysicsSystem::SetLayerCollision(int a, int b, bool collide) {
    matrix_.Set(a, b, collide);
    flushNeeded_ = true;
    // Bullet filters a pair when it is first formed, so entries already in the world are marked
    // for reinsertion to have the new matrix applied to them.
    for (const auto& entry : entries_) entry->MarkReinsert();
}

// Binary search by serial for the collider's record or the place to insert it. It relies on
// colliders_ staying sorted, which AddCollider keeps up by inserting exactly here.
std::vector<PhysicsSystem::ColliderRecord>::iterator PhysicsSystem::LowerBound(const Collider& collider) {
    return std::lower_bound(colliders_.begin(), colliders_.end(), collider.serial(),
                            [](const ColliderRecord& r, std::uint64_t s) { return r.collider->serial() < s; });
}

PhysicsSystem::ColliderRecord* PhysicsSystem::Find(const Collider& collider) {
    const auto it = LowerBound(collider);
    return it != colliders_.end() && it->collider == &collider ? &*it : nullptr;
}

// Walks from the collider's own object up through its parents, so with nested bodies the nearest
// one wins.
PhysicsBody* PhysicsSystem::OwnerOf(const Collider& collider) const {
    for (const SceneObject* o = &collider.object(); o; o = o->parent())
        if (const auto it = bodyOf_.find(o); it != bodyOf_.end()) return it->second;
    return nullptr;
}

// Entries are held by unique_ptr so that their addresses survive growth of the vector; records,
// bodyOf_ and RigidBody::body_ keep raw pointers to them.
PhysicsBody& PhysicsSystem::Adopt(std::unique_ptr<PhysicsBody> entry) {
    flushNeeded_ = true;
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

void PhysicsSystem::DestroyEntry(PhysicsBody& entry) {
    entry.Leave(*world_);
    std::erase_if(entries_, [&](const std::unique_ptr<PhysicsBody>& e) { return e.get() == &entry; });
}

// Chooses the entry for a collider and adds its shape. A trigger gets its own entry even under a
// body, but takes over that body's key and listener; a solid collider joins its body's entry, or
// gets a static one if it has no body.
void PhysicsSystem::Attach(ColliderRecord& record) {
    flushNeeded_ = true;
    Collider& c = *record.collider;
    record.owner = OwnerOf(c);
    if (c.isTrigger()) {
        SceneObject& listener = record.owner ? record.owner->object() : c.object();
        const void* key = record.owner ? record.owner->key() : &c.object();
        record.entry = &Adopt(std::make_unique<PhysicsBody>(Kind::Trigger, c.object(), nullptr, key, listener));
    } else if (record.owner) {
        record.entry = record.owner;
    } else {
        record.entry =
            &Adopt(std::make_unique<PhysicsBody>(Kind::Static, c.object(), nullptr, &c.object(), c.object()));
    }
    record.entry->AddCollider(c);
}

void PhysicsSystem::Detach(ColliderRecord& record) {
    flushNeeded_ = true;
    // A body's entry is shared and outlives the collider; a trigger or static entry exists for
    // this one collider and goes with it.
    if (record.entry->kind() == Kind::Body)
        record.entry->RemoveCollider(*record.collider);
    else
        DestroyEntry(*record.entry);
    record.entry = record.owner = nullptr;
}

// Moves a collider to another entry if its nearest body has changed; does nothing for one that is
// not registered or whose owner is the same.
void PhysicsSystem::Regroup(const Collider& collider) {
    ColliderRecord* record = Find(collider);
    if (!record || OwnerOf(collider) == record->owner) return;
    Detach(*record);
    Attach(*record);
}

void PhysicsSystem::AddCollider(Collider& collider) {
    if (Find(collider)) return;
    Attach(*colliders_.insert(LowerBound(collider), ColliderRecord{&collider}));
}

void PhysicsSystem::RemoveCollider(Collider& collider) {
    ColliderRecord* record = Find(collider);
    if (!record) return;
    Detach(*record);
    colliders_.erase(colliders_.begin() + (record - colliders_.data()));
}

void PhysicsSystem::ColliderChanged(Collider& collider) {
    ColliderRecord* record = Find(collider);
    if (!record) return;
    // While the collider stays solid or stays a trigger, its entry only needs a new shape. A
    // switch between the two needs another kind of entry, hence the detach and attach below.
    if (collider.isTrigger() == (record->entry->kind() == Kind::Trigger)) {
        flushNeeded_ = true;
        record->entry->MarkRebuild();
        return;
    }
    Detach(*record);
    Attach(*record);
}

void PhysicsSystem::AddBody(RigidBody& body) {
    SceneObject& object = body.object();
    // The refused body keeps a null body_, so a later RemoveBody for it returns at once and leaves
    // the first body's entry alone.
    if (bodyOf_.contains(&object)) {
        Log::Error("RigidBody: the object already has a RigidBody; this one is ignored", &object);
        return;
    }
    PhysicsBody& entry = Adopt(std::make_unique<PhysicsBody>(Kind::Body, object, &body, &body, object));
    entry.SetLinearVelocity(body.velocity_);
    entry.SetAngularVelocity(body.angularVelocity_);
    body.body_ = &entry;
    bodyOf_[&object] = &entry;
    // bodyOf_ must already hold the new body, since Regroup looks owners up there. Colliders below
    // a nested RigidBody keep that nearer owner.
    for (Collider* c : object.GetComponentsInChildren<Collider>()) Regroup(*c);
}

void PhysicsSystem::RemoveBody(RigidBody& body) {
    PhysicsBody* entry = body.body_;
    if (!entry) return;
    // Saves the simulated velocities in the component, from where AddBody restores them if the
    // body comes back.
    if (entry->dynamic()) {
        body.velocity_ = entry->linearVelocity();
        body.angularVelocity_ = entry->angularVelocity();
    }
    body.body_ = nullptr;
    // Erased before regrouping so that OwnerOf finds the next body further up, or none.
    bodyOf_.erase(&body.object());
    std::vector<Collider*> members;
    for (const ColliderRecord& r : colliders_)
        if (r.owner == entry) members.push_back(r.collider);
    for (Collider* c : members) Regroup(*c);
    // Comes last, because Detach still takes the members' shapes out of this entry.
    DestroyEntry(*entry);
}

void PhysicsSystem::Flush() {
    if (!flushNeeded_) return;
    for (const auto& entry : entries_) entry->Flush(*world_);
    flushNeeded_ = false;
}

void PhysicsSystem::SyncFromScene() {
    flushNeeded_ = true;  // entries notice their own teleports, layer and kinematic switches
    moved_.clear();
    for (const auto& entry : entries_) entry->SyncFromScene(moved_, *world_);
    // Regrouping adds and removes entries, so moved colliders are handled only after the loop over
    // entries_ has ended.
    for (Collider* c : moved_) {
        ColliderRecord* record = Find(*c);
        if (!record) continue;
        if (OwnerOf(*c) != record->owner)
            Regroup(*c);
        else
            record->entry->CheckMember(*c);
    }
}

void PhysicsSystem::Prepare(float dt) {
    for (const auto& entry : entries_)
        if (entry->kind() == Kind::Body) entry->PrepareStep(dt);
}

void PhysicsSystem::WriteBack() {
    for (const auto& entry : entries_) entry->WriteBack();
}

// One contact per collider pair of each manifold: its deepest touching point.
void PhysicsSystem::CollectContacts() {
    contacts_.clear();
    btCollisionDispatcher& dispatcher = world_->dispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        const PhysicsBody& a = PhysicsBody::Of(*m.getBody0());
        const PhysicsBody& b = PhysicsBody::Of(*m.getBody1());
        touches_.clear();
        for (int j = 0; j < m.getNumContacts(); ++j) KeepDeepest(a, b, m.getContactPoint(j));
        for (const Touch& touch : touches_) contacts_.push_back(MakeContact(a, b, touch));
    }
}

// The first of equally deep points stays.
void PhysicsSystem::KeepDeepest(const PhysicsBody& a, const PhysicsBody& b, const btManifoldPoint& p) {
    // Bullet's distance is negative when shapes overlap. Of points at 0.02, 0.005 and -0.02 for
    // one pair, the first is dropped, the second starts a touch and the third replaces it.
    if (p.getDistance() > kTouchDistance) return;
    // One manifold can cover several colliders of a body; the point's child indices tell which two
    // met.
    Collider* ca = a.ColliderAt(p.m_index0);
    Collider* cb = b.ColliderAt(p.m_index1);
    if (!ca || !cb) return;
    for (Touch& touch : touches_) {
        if (touch.a != ca || touch.b != cb) continue;
        if (p.getDistance() < touch.point->getDistance()) touch.point = &p;
        return;
    }
    touches_.push_back({ca, cb, &p});
}

// The earlier collider becomes `a`.
ColliderPair PhysicsSystem::MakeContact(const PhysicsBody& a, const PhysicsBody& b, const Touch& touch) {
    const btManifoldPoint& p = *touch.point;
    ColliderPair pair{touch.a,
                      touch.b,
                      &a.listener(),
                      &b.listener(),
                      ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                      ToGlm(p.m_normalWorldOnB),  // from b towards a
                      a.stepVelocity() - b.stepVelocity(),
                      p.getDistance()};
    // Whichever order Bullet lists the bodies in, the lower serial ends up as a: for serials 7 and
    // 3 the sides are swapped, and the normal and relative velocity flip with them.
    if (touch.b->serial() < touch.a->serial()) {
        std::swap(pair.a, pair.b);
        std::swap(pair.listenerA, pair.listenerB);
        pair.normal = -pair.normal;
        pair.relativeVelocity = -pair.relativeVelocity;
    }
    return pair;
}

bool PhysicsSystem::IsVolume(const ColliderRecord& record) {
    // A trigger entry counts only while it holds exactly one child shape.
    return record.entry && record.entry->kind() == Kind::Trigger && record.entry->childCount() == 1;
}

// Volumes in creation order, each one's partners in theirs: the pairs come out in the order the tracker keeps
// them, so it has nothing to sort. Only entries on a layer some volume meets are looked at.
void PhysicsSystem::CollectOverlaps() {
    overlaps_.clear();
    // Union of the matrix rows of the volumes' layers. If the only volumes are on Trigger and that
    // meets just Fighter (3), met is 1 << 3 = 8 and entries on other layers are passed over.
    std::uint32_t met = 0;
    for (const ColliderRecord& record : colliders_)
        if (IsVolume(record)) met |= matrix_.Row(record.entry->layer());
    // overlaps_ is already empty here, so Notify hands the tracker an empty list rather than last
    // step's pairs.
    if (met == 0) return;
    overlapFinder_.Prepare(entries_, met);
    for (const ColliderRecord& record : colliders_)
        if (IsVolume(record)) overlapFinder_.Collect(*record.entry, matrix_, overlaps_);
}

void PhysicsSystem::Notify() {
    // The tracker is updated with every touching pair, but only those that just began are
    // reported.
    for (const PairTracker::Event& e : contactTracker_.Update(contacts_))
        if (e.phase == PairTracker::Phase::Begin) PhysicsNotifier::Contact(e.pair);
    for (const PairTracker::Event& e : triggerTracker_.Update(overlaps_)) PhysicsNotifier::Trigger(e.phase, e.pair);
}

}  // namespace engine
