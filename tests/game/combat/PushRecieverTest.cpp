/*
 * Pushes are sent over the event bus and measured as the speed a body has after one physics step.
 * The bot's receiver is tested for its conditions: a started match, the cooldown, child mode, and
 * the navigation agent that is switched off during a push. The hat's receiver has none of these,
 * and its test never starts the match.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/nav/NavAgent.h"
#include "game/bots/Bot.h"
#include "game/combat/PushReciever.h"
#include "game/combat/PushReciever_hats.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

// A bot floating free of the floor (dynamic body of mass 1, no gravity) with a navigation agent and a
// knockback receiver with the default cooldown of 2 s; a loose hat beside it.
class PushRecieverTest : public test::CombatFixture {
  protected:
    void SetUp() override {
        MakeBot();
        hat = &Object("Hat", {3, 5, 0});
        hat->SetTag("Hats");
        hatBody = &hat->AddComponent<engine::RigidBody>();
        hatBody->SetUseGravity(false);
        hat->AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        hat->AddComponent<PushReciever_hats>().rb = hatBody;
        Frames(1);
    }
    // Calling this again points the members at a new bot, while the earlier one stays in the
    // scene. Pushes name their target, so the old bot is not addressed.
    void MakeBot() {
        bot = &Fighter("Bot", "Bot", {0, 5, 0});
        body = bot->GetComponent<engine::RigidBody>();
        // Fighter() makes the body kinematic, and forces do not move a kinematic body.
        body->SetIsKinematic(false);
        body->SetUseGravity(false);
        brain = &bot->AddComponent<Bot>();
        agent = &bot->AddComponent<engine::NavAgent>();
        push = &bot->AddComponent<PushReciever>();
        push->main = bot;
        push->rb = body;
        push->agent = agent;
        push->hps = bot->GetComponent<Hitpoints>();
        push->botScript = brain;
    }
    // The speed a push of 100 along +x gives (a plain force over one step: 100 / 1 x 0.02 = 2).
    float PushAndMeasure(engine::SceneObject& target, engine::RigidBody& rb) {
        // Speed left from an earlier push would hide whether this one was accepted, so the body
        // starts from rest.
        rb.SetVelocity({0, 0, 0});
        bus->PushTarget(&target, {1, 0, 0}, 100.0f);
        Steps(1);
        return rb.velocity().x;
    }

    engine::SceneObject* bot = nullptr;
    engine::SceneObject* hat = nullptr;
    engine::RigidBody* body = nullptr;
    engine::RigidBody* hatBody = nullptr;
    Bot* brain = nullptr;
    engine::NavAgent* agent = nullptr;
    PushReciever* push = nullptr;
};

TEST_F(PushRecieverTest, NoPushBeforeTheMatchThenOnePerCooldown) {
    EXPECT_NEAR(PushAndMeasure(*bot, *body), 0.0f, 1e-5f);
    bus->GameStarted();
    EXPECT_NEAR(PushAndMeasure(*bot, *body), 2.0f, 1e-3f);
    Seconds(1.5);
    EXPECT_NEAR(PushAndMeasure(*bot, *body), 0.0f, 1e-5f) << "within the cooldown";
    // About 2.1 seconds have now passed since the accepted push. The one refused at 1.5 seconds
    // must not have restarted the cooldown, or this push would fail too.
    Seconds(0.6);
    EXPECT_NEAR(PushAndMeasure(*bot, *body), 2.0f, 1e-3f);
    EXPECT_NEAR(PushAndMeasure(*hat, *body), 0.0f, 1e-5f) << "a push for someone else";
}

TEST_F(PushRecieverTest, TheAgentIsLetGoForASecondUnlessTheBotDiesOrTheMatchEndsMeanwhile) {
    struct Case {
        const char* what;
        int meanwhile;  // 0 nothing, 1 death, 2 instant kill, 3 game over
        bool agentBack;
    };
    // The cases share one bus, so game over comes last and no other case has to run after it.
    for (const Case& c : {Case{"alive", 0, true}, Case{"killed", 1, false}, Case{"fell in the water", 2, false},
                          Case{"game over", 3, false}}) {
        SCOPED_TRACE(c.what);
        MakeBot();  // a fresh bot per case
        Frames(1);
        bus->GameStarted();
        bus->PushTarget(bot, {1, 0, 0}, 100.0f);
        EXPECT_FALSE(agent->enabled());
        // Three damage is exactly the fighter's default hit points, so this hit kills.
        if (c.meanwhile == 1) bus->DamageTarget(bot, 3, nullptr);
        if (c.meanwhile == 2) bus->KiilTargetInstantly(bot);
        if (c.meanwhile == 3) bus->GameOver();
        // The agent must still be off at 0.9 seconds in all four cases. The further 0.2 seconds
        // pass the one-second mark, where only the living bot gets it back.
        Seconds(0.9);
        EXPECT_FALSE(agent->enabled());
        Seconds(0.2);
        EXPECT_EQ(agent->enabled(), c.agentBack);
    }
}

TEST_F(PushRecieverTest, AChildModeBotIsPushedOnlyOnceItIsFreed) {
    brain->childMode = true;
    bus->GameStarted();
    EXPECT_NEAR(PushAndMeasure(*bot, *body), 0.0f, 1e-5f);
    brain->childMode = false;
    // One step lets the receiver see that child mode has ended before the push is sent.
    Steps(1);
    EXPECT_NEAR(PushAndMeasure(*bot, *body), 2.0f, 1e-3f);
}

TEST_F(PushRecieverTest, AHatIsPushedByEveryBlastWithoutCooldownFromTheFirstFrame) {
    EXPECT_NEAR(PushAndMeasure(*hat, *hatBody), 2.0f, 1e-3f);
    // The second push comes one physics step after the first, far inside the 2 seconds that would
    // block a bot.
    EXPECT_NEAR(PushAndMeasure(*hat, *hatBody), 2.0f, 1e-3f);
}

}  // namespace
