#pragma once

#include <functional>
#include <string>

#include "app/Game.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "game/bots/Bot_manager.h"
#include "game/combat/Bomb.h"
#include "game/combat/Hitpoints.h"
#include "game/combat/PushReciever.h"
#include "game/core/RandomWalker.h"

namespace bench {

constexpr double kFrame = 1.0 / 60.0;

// A shipped level (the third by default), with the match not started (the player stands idle), plus
// `fighters` walking enemy fighters with hit points and knockback. `furnish` adds objects to the scene as it
// loads, before any first frame, so the level's managers find them.
class CombatLevel {
  public:
    explicit CombatLevel(int fighters, const std::string& level = "new_lvl_3",
                         const std::function<void(CombatLevel&)>& furnish = {})
        : game_(STICKBLAST_ASSET_DIR) {
        app::Game::RegisterComponents();
        game_.Install(runtime_);
        runtime_.LoadScene(level);
        if (furnish) furnish(*this);
        for (int i = 0; i < fighters; ++i) AddFighter(i);
        // The idle player stands in a corner, out of the way of the bombs the benchmarks throw.
        if (engine::SceneObject* player = scene().FindWithTag("Player"))
            player->transform().SetPosition({-10.0f, 0.0f, 10.0f});
        for (int i = 0; i < 60; ++i) runtime_.Frame(kFrame);
    }

    engine::Runtime& runtime() { return runtime_; }
    engine::Scene& scene() { return *runtime_.scene(); }
    engine::AssetDatabase& assets() { return game_.assets(); }
    const engine::Template& bomb() { return game_.assets().GetTemplate("Bomb"); }

    // A bomb thrown by no one from `at`, towards +z, with its fuse burning.
    Bomb& Throw(const glm::vec3& at) {
        Bomb& b = *bomb().Instantiate(scene(), at, glm::quat(1, 0, 0, 0)).GetComponent<Bomb>();
        b.FitilFire(3.0f);
        b.ThrowMe({0.3f, 0.0f, 1.0f}, 300.0f, false);
        return b;
    }

  private:
    // On a 6 x 5 grid over the floor, each pushed about and hurt by the blasts but never dying.
    void AddFighter(int i) {
        engine::SceneObject& o = scene().CreateStagedObject("Fighter " + std::to_string(i));
        o.SetTag("Bot");
        o.SetLayer(engine::PhysicsLayers::Fighter);
        o.transform().SetPosition(
            {-8.0f + 3.2f * static_cast<float>(i % 6), 0.0f, -8.0f + 3.6f * static_cast<float>(i / 6)});
        auto& body = o.AddComponent<engine::RigidBody>();
        body.SetFreezeRotation(glm::bvec3(true));
        auto& capsule = o.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.8f);
        capsule.SetCenter({0.0f, 0.9f, 0.0f});
        auto& agent = o.AddComponent<engine::NavAgent>();
        agent.SetRadius(0.4f);
        o.AddComponent<RandomWalker>().agent = &agent;
        auto& points = o.AddComponent<Hitpoints>();
        points.main = &o;
        points.hp = 1000000;
        auto& push = o.AddComponent<PushReciever>();
        push.main = &o;
        push.rb = &body;
        push.agent = &agent;
        push.hps = &points;
        scene().Commit(o);
        Bot_manager::Instance()->botTeamsDict.emplace_back(&o, BotsTeam::Enemies);
    }

    app::Game game_;
    engine::Runtime runtime_{7};
};

}  // namespace bench
