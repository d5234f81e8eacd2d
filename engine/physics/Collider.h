#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/BulletShape.h"

namespace engine {

class PhysicsSystem;
class RigidBody;

// Base of the shapes that take part in physics. Colliders on an object with a RigidBody, and on its
// descendants that have no RigidBody of their own, belong to that body; other solid colliders are static
// (kinematic once code moves them). A trigger collider does not collide: it reports what overlaps it.
// The collider is in the world exactly while it is enabled on an active object.
class Collider : public Component {
  public:
    Collider();

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape's centre in the object's local space.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // The enabled RigidBody on this object or the nearest ancestor that has one; null for a static collider.
    RigidBody* attachedRigidbody() const;
    // The world-space box around the shape.
    Bounds bounds() const;
    // Creation order of colliders, for the delivery order of notifications.
    std::uint64_t serial() const { return serial_; }

    void Fields(FieldVisitor& v) override;

    // The shape in its own frame (origin at the centre point, the object's axes), for a world scale `scale`
    // (absolute values). Empty, with an error logged, when the collider's data cannot make a shape.
    virtual BulletShape CreateShape(const glm::vec3& scale) const = 0;
    // The shape's box in its own frame, for a world scale `scale`.
    virtual Bounds ShapeBounds(const glm::vec3& scale) const = 0;
    // The world scale the shape is built for.
    glm::vec3 shapeScale() const;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    // Subclasses call this when a field that shapes the collider changes.
    void ShapeChanged();

  private:
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    std::uint64_t serial_;
    PhysicsSystem* system_ = nullptr;  // set while the collider is in the world
};

}  // namespace engine
