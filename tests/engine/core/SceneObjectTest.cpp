#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace {

struct Base : engine::Component {};
struct Derived : Base {};
struct Other : engine::Component {};

// GetComponent remembers its answers; they must stay those of a fresh search as components are added.
TEST(SceneObjectTest, GetComponentStaysTheFirstMatchAsComponentsAreAdded) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.AdoptScene(std::make_unique<engine::Scene>(runtime, "test"));
    engine::SceneObject& o = scene.CreateObject("O");
    EXPECT_EQ(o.GetComponent<Base>(), nullptr);
    EXPECT_EQ(o.GetComponent<Other>(), nullptr);

    Derived& derived = o.AddComponent<Derived>();
    EXPECT_EQ(o.GetComponent<Base>(), &derived);  // a miss is forgotten when a component comes
    EXPECT_EQ(o.GetComponent<Derived>(), &derived);
    EXPECT_EQ(o.GetComponent<Other>(), nullptr);

    o.AddComponent<Base>();
    Other& other = o.AddComponent<Other>();
    EXPECT_EQ(o.GetComponent<Base>(), &derived);  // still the first
    EXPECT_EQ(o.GetComponent<Other>(), &other);
    EXPECT_EQ(o.GetComponent<engine::Component>(), &derived);
}

}  // namespace
