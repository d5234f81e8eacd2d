#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

namespace test {

// Writes every trigger and contact notification its object hears as "Object:what:Other@step".
class PhysicsLog : public engine::Component {
  public:
    explicit PhysicsLog(std::vector<std::string>& lines) : lines_(&lines) {}

    void OnTriggerEnter(const engine::Collider& other) override { Add("enter", other); }
    void OnTriggerStay(const engine::Collider& other) override { Add("stay", other); }
    void OnTriggerLeave(const engine::Collider& other) override { Add("leave", other); }
    void OnContact(const engine::Contact& contact) override {
        contacts.push_back(contact);
        Add("contact", *contact.collider);
    }

    std::vector<engine::Contact> contacts;

  private:
    void Add(const std::string& what, const engine::Collider& other) {
        lines_->push_back(object().name() + ":" + what + ":" + other.object().name() + "@" +
                          std::to_string(scene().time().physicsStepCount));
    }
    std::vector<std::string>* lines_;
};

// A scene with a physics system, and helpers for the few objects the tests need.
class PhysicsFixture : public ::testing::Test {
  protected:
    engine::SceneObject& Object(const std::string& name, const glm::vec3& position,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = scene->CreateObject(name, parent);
        o.transform().SetPosition(position);
        return o;
    }
    engine::BoxCollider& Box(engine::SceneObject& o, const glm::vec3& size, bool trigger = false) {
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    engine::SphereCollider& Sphere(engine::SceneObject& o, float radius, bool trigger = false) {
        auto& sphere = o.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        return sphere;
    }
    engine::RigidBody& Body(engine::SceneObject& o, bool gravity = true, float mass = 1.0f) {
        auto& body = o.AddComponent<engine::RigidBody>();
        body.SetUseGravity(gravity);
        body.SetMass(mass);
        return body;
    }
    PhysicsLog& Log(engine::SceneObject& o) { return o.AddComponent<PhysicsLog>(lines); }
    // A 40 x 1 x 40 static floor whose top is at y = 0.
    engine::SceneObject& Floor() {
        engine::SceneObject& floor = Object("Floor", {0.0f, -0.5f, 0.0f});
        Box(floor, {40.0f, 1.0f, 40.0f});
        return floor;
    }
    // Runs frames of 1/60 s until `count` more physics steps have happened.
    void Steps(int count) { test::StepPhysics(runtime, count); }
    // The log lines written while fn runs.
    template <class Fn>
    static std::vector<std::string> Logged(Fn&& fn) {
        const test::LogSince since;
        fn();
        return since.lines();
    }
    // The lines heard by one object.
    std::vector<std::string> LinesOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.rfind(name + ":", 0) == 0) out.push_back(l);
        return out;
    }

    std::vector<std::string> lines;  // declared first: the scene's teardown may still write to it
    engine::Runtime runtime;
    engine::Scene* scene = &runtime.AdoptScene(std::make_unique<engine::Scene>(runtime, "physics"));
    engine::PhysicsSystem* physics = &engine::PhysicsSystem::Install(*scene);
};

}  // namespace test
