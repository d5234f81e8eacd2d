#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/physics/ColliderPair.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/OverlapFinder.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btManifoldPoint;

namespace engine {

class BulletWorld;
class Collider;
class PhysicsBody;
class RigidBody;
class Scene;
class SceneObject;

// A scene's physics world. Each fixed step it moves into the world whatever code moved (teleports), simulates
// once with the step's dt, writes dynamic bodies back into their transforms, then notifies: contacts that
// began, then trigger enter / stay / leave. Notifications go to both sides: every enabled, started component
// on each collider's object and, for a collider of a body on another object, on the body's object too.
//
// Layers: two colliders meet only where the collision matrix lets their layers meet; the colliders of a body
// take the body object's layer, ray casts test each collider's own object's layer.
// Contacts: two solid colliders, at least one on a dynamic body, that start touching (within 0.01 units). A
// pair that separates and touches again is reported again. Triggers: a volume pairs with every other collider
// (static, kinematic, dynamic or trigger) whose layer meets its own, except colliders of the same body.
// Overlaps are tested where the step left everything. Enter comes on the first step of an overlap (also for
// bodies already inside a volume just shown), stay on every later step, leave once the overlap ends or the
// other collider is disabled, hidden or destroyed. Order: contacts, then triggers; each ordered by the
// creation order of the volume (or earlier collider), then of the partner.
class PhysicsSystem : public SceneSystem {
  public:
    static constexpr float kGravity = 9.81f;  // gravity is (0, -kGravity, 0) [Units: world units/s^2]
    // A dynamic body whose object falls below this height has left the arena for good: its object is hidden
    // at the end of the step, so nothing falls (and costs a step) forever. [Units: world units]
    static constexpr float kFallLimit = -50.0f;

    // The scene's physics system, added if the scene has none yet.
    static PhysicsSystem& Install(Scene& scene);

    PhysicsSystem();
    ~PhysicsSystem() override;

    void PhysicsStep(float dt) override;
    void Shutdown() override;

    // The closest solid collider hit within maxDistance along direction, on a layer in layerMask. Trigger
    // volumes and colliders that contain the origin are not reported. Sees poses as of the last physics step,
    // plus colliders added since.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                 RaycastHit& hit);

    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return matrix_.Collides(a, b); }

    // Called by the components as they enter, change and leave the world.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);

  private:
    struct ColliderRecord {
        Collider* collider;
        PhysicsBody* entry = nullptr;  // the world entry its shape is in
        PhysicsBody* owner = nullptr;  // the body it belongs to, if any
    };

    // The deepest touching point of a manifold between two colliders.
    struct Touch {
        Collider* a;
        Collider* b;
        const btManifoldPoint* point;
    };

    std::vector<ColliderRecord>::iterator LowerBound(const Collider& collider);
    ColliderRecord* Find(const Collider& collider);
    PhysicsBody* OwnerOf(const Collider& collider) const;
    PhysicsBody& Adopt(std::unique_ptr<PhysicsBody> entry);
    void DestroyEntry(PhysicsBody& entry);
    void Attach(ColliderRecord& record);
    void Detach(ColliderRecord& record);
    void Regroup(const Collider& collider);
    void Flush();
    void SyncFromScene();
    void Prepare(float dt);
    void WriteBack();
    void CollectContacts();
    void KeepDeepest(const PhysicsBody& a, const PhysicsBody& b, const btManifoldPoint& p);
    static ColliderPair MakeContact(const PhysicsBody& a, const PhysicsBody& b, const Touch& touch);
    static bool IsVolume(const ColliderRecord& record);
    void CollectOverlaps();
    void Notify();
    void HideFallen();

    CollisionMatrix matrix_;
    std::unique_ptr<BulletWorld> world_;
    std::vector<std::unique_ptr<PhysicsBody>> entries_;            // in the order they were made
    std::vector<ColliderRecord> colliders_;                        // by creation order
    std::unordered_map<const SceneObject*, PhysicsBody*> bodyOf_;  // lookups only, never walked
    std::vector<Collider*> moved_;
    OverlapFinder overlapFinder_;
    std::vector<Touch> touches_;
    std::vector<ColliderPair> contacts_;
    std::vector<ColliderPair> overlaps_;
    PairTracker contactTracker_;
    PairTracker triggerTracker_;
    bool flushNeeded_ = false;  // some entry may have changes waiting for Flush
};

}  // namespace engine
