/*
 * Physics components are created by name through the component registry, and each is checked for
 * its type and for the name the registry gives back.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

template <class T>
bool Makes(std::string_view name) {
    auto made = engine::ComponentRegistry::Instance().CreateComponent(name);
    // A name the registry cannot make leaves a null pointer; the cast then yields null and the &&
    // stops before *made is dereferenced.
    return dynamic_cast<T*>(made.get()) != nullptr && engine::ComponentRegistry::Instance().NameOf(*made) == name;
}

TEST(RegisterPhysicsComponentsTest, RegistersEachComponentUnderItsClassName) {
    engine::RegisterPhysicsComponents();
    EXPECT_TRUE(Makes<engine::RigidBody>("RigidBody"));
    EXPECT_TRUE(Makes<engine::BoxCollider>("BoxCollider"));
    EXPECT_TRUE(Makes<engine::SphereCollider>("SphereCollider"));
    EXPECT_TRUE(Makes<engine::CapsuleCollider>("CapsuleCollider"));
    EXPECT_TRUE(Makes<engine::MeshCollider>("MeshCollider"));
}

}  // namespace
