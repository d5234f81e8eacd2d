#pragma once

namespace engine {

// Registers RigidBody, BoxCollider, SphereCollider, CapsuleCollider, CylinderCollider and MeshCollider by their
// class names.
void RegisterPhysicsComponents();

}  // namespace engine
