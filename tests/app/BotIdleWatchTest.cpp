#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/BotIdleWatch.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "game/bots/Bot.h"
#include "game/bots/Bot_move_order.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/support/ArenaBuilder.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/WalkingBot.h"

namespace {

// A bot whose legs were switched off (as the map check, a push or a stun does) is watched like any other as
// long as it is alive and free to walk; one that may not walk is not.
class BotIdleWatchTest : public test::CombatFixture {
  protected:
    Bot_move_order& MakeBot() {
        engine::SceneObject& bot = Fighter("Bot", "Bot", {2.0f, 0.0f, 0.0f});
        auto& move = bot.AddComponent<Bot_move_order>();
        move.agent = &bot.AddComponent<engine::NavAgent>();
        move.hps = bot.GetComponent<Hitpoints>();
        move.rb = bot.GetComponent<engine::RigidBody>();
        move.main = &bot;
        move.botScript = &bot.AddComponent<Bot>();
        return move;
    }

    // Runs `seconds` of frames, sampling the watch after each.
    void Watch(app::BotIdleWatch& watch, double seconds, const std::function<void()>& eachFrame = {}) {
        for (long i = 0; i < std::lround(seconds / test::kFrame); ++i) {
            if (eachFrame) eachFrame();
            Frames(1);
            watch.Sample(*scene, test::kFrame);
        }
    }
};

TEST_F(BotIdleWatchTest, CountsABotStandingWithItsAgentOffWhileItIsAliveAndFree) {
    struct Case {
        const char* what;
        std::function<void(EventManager&, Bot_move_order&)> setUp;
        bool counted;
    };
    const std::vector<Case> cases = {
        {"agent off, alive and free", [](EventManager&, Bot_move_order&) {}, true},
        {"stunned", [](EventManager& bus, Bot_move_order& m) { bus.BotStunned(m.main, true); }, false},
        {"dead", [](EventManager&, Bot_move_order& m) { m.hps->hp = 0; }, false},
        {"bowled over", [](EventManager& bus, Bot_move_order& m) { bus.BowlBall_Kill(m.main); }, false},
        {"match over", [](EventManager& bus, Bot_move_order&) { bus.GameOver(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bot_move_order& move = MakeBot();
        Frames(1);
        bus->GameStarted();
        move.agent->SetEnabled(false);
        c.setUp(*bus, move);
        app::BotIdleWatch watch;
        Watch(watch, 3.0);
        if (c.counted) {
            EXPECT_NEAR(watch.longest().seconds, 3.0, 0.11);
            EXPECT_EQ(watch.longest().bot, "Bot#" + std::to_string(move.main->id()));
        } else {
            EXPECT_EQ(watch.longest().seconds, 0.0);
        }
        move.main->SetActive(false);
    }
}

TEST_F(BotIdleWatchTest, ABotThatKeepsMovingOrHasNotStartedIsNeverStill) {
    Bot_move_order& waiting = MakeBot();
    Frames(1);
    app::BotIdleWatch before;
    Watch(before, 2.0);
    EXPECT_EQ(before.longest().seconds, 0.0) << "nobody walks before the match";

    bus->GameStarted();
    waiting.agent->SetEnabled(false);
    engine::Transform& body = waiting.main->transform();
    app::BotIdleWatch moving;
    Watch(moving, 3.0, [&] { body.SetPosition(body.position() + glm::vec3(0.05f, 0.0f, 0.0f)); });
    EXPECT_LT(moving.longest().seconds, 0.2);
}

// On a baked mesh, with no arena (orders centre on the origin): a bot sent to the middle walks there and waits
// for its next order, which draws a point at its feet again. Waiting where it was sent is not standing idle.
TEST(BotIdleWatchOnMeshTest, ABotWaitingWhereItWasSentIsNotIdle) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.AdoptScene(std::make_unique<engine::Scene>(runtime, "mesh"));
    engine::NavSystem::Install(scene);
    engine::PhysicsSystem::Install(scene);
    engine::SceneObject& managers = scene.CreateObject("Managers");
    EventManager& bus = managers.AddComponent<EventManager>();
    managers.AddComponent<GameSettings>();
    test::ArenaBuilder{}.Build(scene);

    Bot_move_order& move = test::WalkingBot{}.AddTo(scene, {3.0f, 0.0f, 0.0f});
    move.orderRadius = 0.001f;
    engine::SceneObject& bot = *move.main;
    test::StepFrames(runtime, 1);
    bot.SetTag("Bot");  // after its first frame: the tag is what the watch looks for, and no registry is here
    bus.GameStarted();

    app::BotIdleWatch watch;
    for (int frame = 0; frame < 12 * 60; ++frame) {
        test::StepFrames(runtime, 1);
        watch.Sample(scene, test::kFrame);
    }
    ASSERT_LT(glm::length(bot.transform().position() * glm::vec3(1, 0, 1)), 0.5f) << "it walked to the middle";
    EXPECT_LT(watch.longest().seconds, 1.0) << watch.longest().bot;
}

}  // namespace
