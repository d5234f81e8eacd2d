#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Joystick.h"
#include "game/audio/SimpleAudioEvent.h"
#include "game/core/EventManager.h"
#include "game/player/Man_lookForward.h"
#include "game/player/Man_move.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameStepper.h"

namespace test {

// The player's stickman on the floor of a scene with a bus and an on-screen joystick: Man_move (speed 5,
// with a footstep sound and a hidden speed trail) and Man_lookForward turning its "Body" child. The scene
// has run its first frame; physics steps are counted exactly (a frame of 1/60 s runs one step or none).
class StickmanFixture : public ::testing::Test {
  public:
    static constexpr float kStep = engine::Time::kFixedStep;
    static constexpr float kSpeed = 5.0f;

    void SetUp() override {
        auto owned = std::make_unique<engine::Scene>(rt, "arena");
        bus = &owned->CreateStagedObject("Bus").AddComponent<EventManager>();
        recorder = &owned->CreateStagedObject("Recorder").AddComponent<BusRecorder>();
        joyUI = &owned->CreateStagedObject("Joystick");
        joystick = &joyUI->AddComponent<engine::Joystick>();
        man = &owned->CreateStagedObject("Player");
        body = &owned->CreateStagedObject("Body", man);
        trailObject = &owned->CreateStagedObject("Trail", man);
        trailObject->SetActive(false);
        trail = &trailObject->AddComponent<engine::TrailRenderer>();
        trail->SetEmitting(false);

        move = &man->AddComponent<Man_move>();
        move->main = man;
        move->joyUI = joyUI;
        move->variableJoystick = joystick;
        move->speed = kSpeed;
        move->footSound = &footstep;
        move->trail = trail;
        look = &man->AddComponent<Man_lookForward>();
        look->rotPart = &body->transform();
        look->moves = move;
        look->main = man;

        rt.AdoptScene(std::move(owned));
        recorder->Listen(bus->OnGameStarted);
        rt.Frame(kFrame);
    }

    void Push(glm::vec2 axes) {
        rt.input().joystick = axes;
        rt.input().joystickHeld = axes != glm::vec2(0.0f);
    }
    // Runs frames until `n` more physics steps have run.
    void Steps(int n) { test::StepPhysics(rt, n); }
    long GameStarts() const {
        return std::count(recorder->lines().begin(), recorder->lines().end(), std::string("OnGameStarted()"));
    }
    glm::vec3 position() const { return man->transform().position(); }
    float heading() const { return body->transform().eulerAngles().y; }

    SimpleAudioEvent footstep;
    engine::Runtime rt;
    EventManager* bus = nullptr;
    BusRecorder* recorder = nullptr;
    engine::SceneObject* joyUI = nullptr;
    engine::Joystick* joystick = nullptr;
    engine::SceneObject* man = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* trailObject = nullptr;
    engine::TrailRenderer* trail = nullptr;
    Man_move* move = nullptr;
    Man_lookForward* look = nullptr;
};

}  // namespace test
