#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/bots/Bot_manager.h"
#include "game/bots/ChildModeCondition.h"
#include "game/bots/Levels_boss.h"
#include "game/combat/Bomb.h"
#include "game/combat/Bomb_explode_collider.h"
#include "game/combat/Hitpoints.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "tests/support/ArenaBuilder.h"
#include "tests/support/BombBuilder.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FighterBody.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

namespace test {

// An arena for bombs and blasts: the bus with its recorder, the match settings, the boss-level and child-mode
// singletons, the bot registry and a floor whose top is at y = 0. Fighters and bombs are made from code.
class CombatFixture : public ::testing::Test {
  public:
    // The arena has no bot data and no player manager: a bot that registers gets the default colours and no
    // team mate, and says so.
    CombatFixture() {
        test::Log().AllowError("Bot_manager: field 'data' has an empty 'botsColors' list");
        test::Log().AllowError("Bot_manager: the scene has no PlayerManager");
    }

    engine::SceneObject& Object(const std::string& name, const glm::vec3& position,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = scene->CreateObject(name, parent);
        o.transform().SetPosition(position);
        return o;
    }

    // A fighter that stays where it is put (a kinematic body, a solid ball around its position) with hit points
    // (no hearts).
    engine::SceneObject& Fighter(const std::string& name, const std::string& tag, const glm::vec3& position,
                                 int hp = 3) {
        engine::SceneObject& o = Object(name, position);
        o.SetTag(tag);
        FighterBody{.shape = FighterBody::Shape::Ball, .kinematic = true}.AddTo(o);
        auto& points = o.AddComponent<Hitpoints>();
        points.main = &o;
        points.hp = hp;
        return o;
    }

    // A held bomb: a body without gravity, a solid sphere, and a hidden ordinary blast of `radius`.
    Bomb& MakeBomb(const glm::vec3& position, float radius = 2.0f) {
        return BombBuilder::Held(*scene, position, radius);
    }

    void Steps(int count) { test::StepPhysics(runtime, count); }
    void Frames(int count) { test::StepFrames(runtime, count); }
    void Seconds(double seconds) { test::StepSeconds(runtime, seconds); }

    // A template of the shipped assets folder, every component class registered first.
    const engine::Template& Shipped(std::string_view name) {
        static const bool registered = (app::Game::RegisterComponents(), true);
        (void)registered;
        return shipped.GetTemplate(name);
    }

    long Count(const std::string& line) const {
        return std::count(recorder->lines().begin(), recorder->lines().end(), line);
    }
    long CountPrefix(const std::string& prefix) const {
        return std::count_if(recorder->lines().begin(), recorder->lines().end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }

    engine::AssetDatabase shipped{STICKBLAST_ASSET_DIR};  // before the runtime: its scene points at the assets
    engine::Runtime runtime;
    engine::Scene* scene = &runtime.AdoptScene(std::make_unique<engine::Scene>(runtime, "arena"));
    engine::SceneObject& managers = scene->CreateObject("Managers");
    EventManager* bus = &managers.AddComponent<EventManager>();
    GameSettings* settings = &managers.AddComponent<GameSettings>();
    Levels_boss* bossLevel = &managers.AddComponent<Levels_boss>();
    ChildModeCondition* children = &managers.AddComponent<ChildModeCondition>();
    Bot_manager* bots = &managers.AddComponent<Bot_manager>();
    BusRecorder* recorder = &managers.AddComponent<BusRecorder>();
    engine::SceneObject& floor = ArenaBuilder{.floorSize = 40.0f, .navigation = false}.Build(*scene).floor;
};

}  // namespace test
