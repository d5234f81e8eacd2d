#pragma once

#include <LinearMath/btTransform.h>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/BulletShape.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class BulletWorld;
class Collider;
class RigidBody;
class SceneObject;

// One collision object of the physics world, whose pose follows `object`:
//   Body    a RigidBody with its solid colliders (one collider: its own shape; several: a compound);
//   Static  one solid collider without a body (static; kinematic from the first time code moves it);
//   Trigger one trigger collider (kinematic, no contact response).
// Entries with the same key (colliders of one body, or of one object without a body) never pair.
class PhysicsBody {
  public:
    enum class Kind { Body, Static, Trigger };

    // `listener` is the object whose components hear about this entry's colliders besides each collider's own
    // object (the RigidBody's object for colliders of a body).
    PhysicsBody(Kind kind, SceneObject& object, RigidBody* rigidBody, const void* key, SceneObject& listener);
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;
    ~PhysicsBody();

    static PhysicsBody& Of(const btCollisionObject& object);

    Kind kind() const { return kind_; }
    SceneObject& object() const { return *object_; }
    RigidBody* rigidBody() const { return rigidBody_; }
    const void* key() const { return key_; }
    SceneObject& listener() const { return *listener_; }
    int layer() const { return layer_; }
    bool dynamic() const { return kind_ == Kind::Body && !kinematic_; }
    // A dynamic body Bullet put to sleep.
    bool sleeping() const;
    btRigidBody& bullet() const { return *bullet_; }

    void AddCollider(Collider& collider);
    void RemoveCollider(const Collider& collider);
    bool empty() const { return members_.empty(); }
    // Whether its collision object is in the world (its broadphase handle set).
    bool inWorld() const { return inWorld_; }
    // The shapes built for the colliders, each with its collider and world pose.
    int childCount() const { return static_cast<int>(children_.size()); }
    const btCollisionShape& childShape(int index) const;
    btTransform childWorld(int index) const;
    // The collider of a Bullet child index (any index when the entry has one shape); null when unknown.
    Collider* ColliderAt(int index) const;
    // Whether the shape of that child holds the world point (triangle meshes hold nothing).
    bool ChildContains(int index, const btVector3& point) const;

    // Changes that take effect at the next Flush: a new filter (layer, key, kind) or new shapes.
    void MarkReinsert();
    void MarkRebuild();
    void Flush(BulletWorld& world);
    void Leave(BulletWorld& world);
    // A trigger volume's box follows its pose (volumes are outside the dynamics world).
    void UpdateTriggerBox(BulletWorld& world);

    // Before a step: notices teleports, layer and kinematic switches; lists colliders whose transform
    // changed.
    void SyncFromScene(std::vector<Collider*>& moved, BulletWorld& world);
    // A member's transform changed: rebuild if its frame relative to the body or its scale did.
    void CheckMember(const Collider& collider);
    // Right before a step: settings, forces and velocity changes of a dynamic body.
    void PrepareStep(float dt);
    // After a step: a dynamic body's pose goes back to its object.
    void WriteBack();

    glm::vec3 linearVelocity() const;
    void SetLinearVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);
    // Linear velocity as the last step began (zero unless dynamic).
    const glm::vec3& stepVelocity() const { return stepVelocity_; }

  private:
    enum class Pending { None, Reinsert, Rebuild };
    struct Member {
        Collider* collider;
        unsigned long long version;  // of the collider's transform, when last seen
        btTransform frame;           // shape frame relative to the object
        glm::vec3 scale;
        glm::vec3 lossyScale;  // the collider's world scale, signs kept
    };
    struct Child {
        Collider* collider;
        BulletShape shape;
        btTransform frame;
    };

    btTransform ObjectPose() const;
    btTransform FrameOf(const Collider& collider) const;
    const Child* ChildAt(int index) const;
    btTransform WorldOf(const Child& child) const;
    void Rebuild();
    void ApplyKind();
    void ApplySettings(float dt);
    void SetDynamicMass();

    Kind kind_;
    SceneObject* object_;
    RigidBody* rigidBody_;
    const void* key_;
    SceneObject* listener_;
    std::vector<Member> members_;                // in creation order
    std::vector<Child> children_;                // the shapes built, in Bullet's child order
    std::unique_ptr<btCompoundShape> compound_;  // null while the body has one shape
    std::unique_ptr<btRigidBody> bullet_;
    btTransform offset_;  // Bullet pose = object pose * offset (the shape's frame when there is one shape)
    btTransform offsetInverse_;
    Pending pending_ = Pending::Rebuild;
    bool inWorld_ = false;
    bool kinematic_;
    int layer_ = 0;
    unsigned long long version_ = 0;  // of the object's transform, when last synced
    bool settingsApplied_ = false;
    unsigned appliedRevision_ = 0;
    float appliedDt_ = 0.0f;
    glm::vec3 stepVelocity_{0.0f};
};

}  // namespace engine
