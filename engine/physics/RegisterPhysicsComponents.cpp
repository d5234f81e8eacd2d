/*
 * Adds the rigid body and the five collider component types to the shared ComponentRegistry.
 */
#include "engine/physics/RegisterPhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsComponents() {
    // The names are separate string literals, so renaming a class does not change the name it is
    // registered under.
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<RigidBody>("RigidBody");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<CylinderCollider>("CylinderCollider");
    registry.Register<MeshCollider>("MeshCollider");
}

}  // namespace engine
