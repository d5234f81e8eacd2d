#pragma once

#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "game/bots/Bot_manager.h"
#include "game/combat/Bomb.h"
#include "game/combat/Hitpoints.h"
#include "game/combat/PushReciever.h"
#include "game/core/RandomWalker.h"
#include "tests/support/BombBuilder.h"
#include "tests/support/FighterBody.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LoadedLevel.h"

namespace bench {

using test::kFrame;

// A shipped level (the third by default), with the match not started (the player stands idle), plus
// `fighters` walking enemy fighters with hit points and knockback. `furnish` adds objects to the scene as it
// loads, before any first frame, so the level's managers find them.
class CombatLevel {
  public:
    explicit CombatLevel(int fighters, const std::string& level = "new_lvl_3",
                         const std::function<void(CombatLevel&)>& furnish = {})
        : level_(level, 7) {
        if (furnish) furnish(*this);
        for (int i = 0; i < fighters; ++i) AddFighter(i);
        // The idle player stands in a corner, out of the way of the bombs the benchmarks throw.
        if (engine::SceneObject* player = scene().FindWithTag("Player"))
            player->transform().SetPosition({-10.0f, 0.0f, 10.0f});
        test::StepFrames(runtime(), 60);
    }

    engine::Runtime& runtime() { return level_.runtime(); }
    engine::Scene& scene() { return level_.scene(); }
    engine::AssetDatabase& assets() { return level_.game().assets(); }
    const engine::Template& bomb() { return level_.Template("Bomb"); }

    // A bomb thrown by no one from `at`, towards +z, with its fuse burning.
    Bomb& Throw(const glm::vec3& at) {
        return test::BombBuilder::Thrown(scene(), bomb(), at, {0.3f, 0.0f, 1.0f}, 300.0f);
    }

  private:
    // On a 6 x 5 grid over the floor, each pushed about and hurt by the blasts but never dying.
    void AddFighter(int i) {
        engine::SceneObject& o = scene().CreateStagedObject("Fighter " + std::to_string(i));
        o.SetTag("Bot");
        o.transform().SetPosition(
            {-8.0f + 3.2f * static_cast<float>(i % 6), 0.0f, -8.0f + 3.6f * static_cast<float>(i / 6)});
        const auto body = test::FighterBody{.shape = test::FighterBody::Shape::Capsule, .walks = true}.AddTo(o);
        o.AddComponent<RandomWalker>().agent = body.agent;
        auto& points = o.AddComponent<Hitpoints>();
        points.main = &o;
        points.hp = 1000000;
        auto& push = o.AddComponent<PushReciever>();
        push.main = &o;
        push.rb = &body.body;
        push.agent = body.agent;
        push.hps = &points;
        scene().Commit(o);
        Bot_manager::Instance()->botTeamsDict.emplace_back(&o, BotsTeam::Enemies);
    }

    test::LoadedLevel level_;
};

}  // namespace bench
