#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "game/bots/BotData.h"
#include "game/bots/Bot_manager.h"
#include "game/bots/ChildModeCondition.h"
#include "game/bots/Levels_boss.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/player/PlayerManager.h"
#include "game/score/ScoreManager.h"
#include "tests/support/ArenaBuilder.h"
#include "tests/support/FighterBody.h"
#include "tests/support/FrameStepper.h"

namespace test {

// A small level for the bots' looks: a 24 x 24 floor (top at y = 0) with a navigation surface, the bus, the
// match settings, the boss-level and child-mode singletons, the bot registry with one colour scheme, the player
// manager with a player and the score table. Bots are made from code.
class BotLooksFixture : public ::testing::Test {
  public:
    // A bot standing at `position`: a sphere, a body whose rotation is locked, a path follower and an animator.
    engine::SceneObject& MakeBot(const std::string& name, const glm::vec3& position) {
        engine::SceneObject& o = scene->CreateStagedObject(name);
        o.SetTag("Bot");
        o.transform().SetPosition(position);
        FighterBody{.walks = true}.AddTo(o);
        o.AddComponent<engine::Animator>();
        scene->Commit(o);
        return o;
    }

    engine::SceneObject& Object(const std::string& name, const glm::vec3& position = glm::vec3(0.0f),
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = scene->CreateObject(name, parent);
        o.transform().SetPosition(position);
        return o;
    }

    void Frames(int count) { test::StepFrames(runtime, count); }
    void Seconds(double seconds) { test::StepSeconds(runtime, seconds); }

    engine::Material schemeMat;
    engine::Material schemeDamagedMat;
    BotData botData;
    engine::Runtime runtime;
    engine::Scene* scene = &runtime.AdoptScene(std::make_unique<engine::Scene>(runtime, "looks"));
    engine::NavSystem* nav = &engine::NavSystem::Install(*scene);
    engine::PhysicsSystem* physics = &engine::PhysicsSystem::Install(*scene);
    engine::SceneObject& managers = scene->CreateObject("Managers");
    EventManager* bus = &managers.AddComponent<EventManager>();
    GameSettings* settings = &managers.AddComponent<GameSettings>();
    Levels_boss* bossLevel = &managers.AddComponent<Levels_boss>();
    ChildModeCondition* children = &managers.AddComponent<ChildModeCondition>();
    Bot_manager* registry = [this] {
        botData.botsColors.push_back({glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), &schemeMat, &schemeDamagedMat});
        auto& r = managers.AddComponent<Bot_manager>();
        r.data = &botData;
        return &r;
    }();
    PlayerManager* players = &managers.AddComponent<PlayerManager>();
    engine::SceneObject& player = [this]() -> engine::SceneObject& {
        engine::SceneObject& p = Object("Player", {6.0f, 0.0f, 6.0f});
        p.SetTag("Player");
        players->player = &p;
        return p;
    }();
    ScoreManager* scores = &managers.AddComponent<ScoreManager>();
    engine::SceneObject& floor = ArenaBuilder{}.Build(*scene).floor;
};

}  // namespace test
