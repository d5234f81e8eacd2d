#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/ArenaBuilder.h"
#include "tests/support/FrameStepper.h"

namespace test {

// A scene with navigation and physics: a 24 x 24 floor with its top at y = 0 and, across z = 0, a wall
// 2 high from x = -12 to x = 5, which leaves a gap on the +x side. The surface covers the floor, walks on
// the Floor layer and goes around the Wall layer.
class NavSceneFixture : public ::testing::Test {
  protected:
    static constexpr float kGapX = 5.0f;

    engine::SceneObject& StaticBox(const std::string& name, const glm::vec3& centre, const glm::vec3& size, int layer) {
        engine::SceneObject& o = scene->CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition(centre);
        o.AddComponent<engine::BoxCollider>().SetSize(size);
        return o;
    }
    void Arena() {
        wall = ArenaBuilder{.walls = {{{-3.5f, 1.0f, 0.0f}, {17.0f, 2.0f, 1.0f}}}, .navigation = false}
                   .Build(*scene)
                   .walls.front();
    }
    engine::NavSurface& Surface() {
        engine::SceneObject& o = scene->CreateStagedObject("Surface");
        auto& s = o.AddComponent<engine::NavSurface>();
        s.SetBox({0.0f, 0.0f, 0.0f}, {26.0f, 8.0f, 26.0f});
        s.SetLayers(engine::PhysicsLayers::kAll, engine::PhysicsLayers::Mask(engine::PhysicsLayers::Floor));
        scene->Commit(o);
        return s;
    }
    // An agent with a capsule body, standing at `position`.
    engine::NavAgent& Agent(const glm::vec3& position, bool withBody = true) {
        engine::SceneObject& o = scene->CreateStagedObject("Agent");
        o.transform().SetPosition(position);
        o.SetLayer(engine::PhysicsLayers::Fighter);
        if (withBody) {
            o.AddComponent<engine::RigidBody>().SetFreezeRotation(glm::bvec3(true));
            auto& capsule = o.AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(0.4f);
            capsule.SetHeight(1.8f);
            capsule.SetCenter({0.0f, 0.9f, 0.0f});
        }
        auto& agent = o.AddComponent<engine::NavAgent>();
        agent.SetStoppingDistance(0.3f);
        scene->Commit(o);
        return agent;
    }
    void Steps(int count) { test::StepPhysics(runtime, count); }
    // Runs frames until `done` holds or `seconds` pass; true if it held.
    bool RunUntil(double seconds, const std::function<bool()>& done) { return test::StepUntil(runtime, seconds, done); }

    engine::Runtime runtime;
    engine::Scene* scene = &runtime.AdoptScene(std::make_unique<engine::Scene>(runtime, "nav"));
    engine::NavSystem* nav = &engine::NavSystem::Install(*scene);
    engine::PhysicsSystem* physics = &engine::PhysicsSystem::Install(*scene);
    engine::SceneObject* wall = nullptr;
};

}  // namespace test
