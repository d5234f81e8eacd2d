/*
 * Checks which animation condition a bot shows and how it turns and paces its walk. The fixture
 * wires a Bot_anims to a bot's agent, animator and bomb brain and enters two gamers in the scores.
 * A test lets a couple of frames pass, creates a situation through bus events or by changing the
 * bot, runs more frames and reads the condition from the animator. A table of situations also
 * fixes which one wins when several apply; separate tests cover timing, playback speed and
 * turning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/AngleMath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "game/bots/Bot_anims.h"
#include "game/bots/Bot_bomb.h"
#include "tests/game/bots/BotLooksFixture.h"

namespace {

class BotLooksAnimsTest : public test::BotLooksFixture {
  public:
    BotLooksAnimsTest() {
        bot = &MakeBot("Bot", {0.0f, 0.0f, 0.0f});
        other = &MakeBot("Other", {-4.0f, 0.0f, -4.0f});
        // The bomb brain is kept asleep on a hidden object: only its hand is read.
        engine::SceneObject& brainHolder = Object("BombBrain");
        brainHolder.SetActive(false);
        brain = &brainHolder.AddComponent<Bot_bomb>();
        looks = &bot->AddComponent<Bot_anims>();
        looks->agent = bot->GetComponent<engine::NavAgent>();
        looks->anim = bot->GetComponent<engine::Animator>();
        looks->main = &bot->transform();
        looks->bombScript = brain;
        scores->AddGamer(bot, "Bot");
        scores->AddGamer(other, "Other");
    }

    // Reads the animator's own parameter, so the tests see what is actually shown, not a value
    // inside Bot_anims.
    int condition() const { return looks->anim->GetInteger(engine::Animator::kCondition); }
    engine::NavAgent& agent() const { return *looks->agent; }
    void Walk() { agent().SetDestination({8.0f, 0.0f, 0.0f}); }
    void HoldBomb() { brain->bomb = &Object("HeldBomb"); }
    // The points list is indexed by the gamer's number, so the fighter must have been entered with
    // AddGamer first, as the constructor does for both bots.
    void MakeTopScorer(engine::SceneObject* fighter) { scores->points[scores->GetGamer(fighter)] = 50; }

    engine::SceneObject* bot = nullptr;
    engine::SceneObject* other = nullptr;
    Bot_bomb* brain = nullptr;
    Bot_anims* looks = nullptr;
};

// A situation is a function run on the test between two batches of frames. Where the picture is
// drawn at random, the set lists both allowed values.
struct AnimCase {
    std::string name;
    std::function<void(BotLooksAnimsTest&)> situation;
    std::set<int> shown;  // the condition values any of which may show
};
void PrintTo(const AnimCase& c, std::ostream* os) {
    *os << c.name;
}

class BotLooksAnimsRuleTest : public BotLooksAnimsTest, public ::testing::WithParamInterface<AnimCase> {};

// Has to stand above the table: objects in one source file are initialised in the order they are
// defined, and the table copies this set.
const std::set<int> kWin{Bot_anims::Win, Bot_anims::WinDance};

const AnimCase kAnimCases[] = {
    {"Standing", [](BotLooksAnimsTest&) {}, {Bot_anims::Idle}},
    {"Walking", [](BotLooksAnimsTest& t) { t.Walk(); }, {Bot_anims::Run}},
    {"WalkingWithBomb",
     [](BotLooksAnimsTest& t) {
         t.Walk();
         t.HoldBomb();
     },
     {Bot_anims::RunBomb}},
    {"StandingWithBomb", [](BotLooksAnimsTest& t) { t.HoldBomb(); }, {Bot_anims::Idle}},
    {"Stunned",
     [](BotLooksAnimsTest& t) {
         // The bot still has a destination, so this also shows that a stun takes precedence over
         // walking.
         t.Walk();
         t.bus->BotStunned(t.bot, true);
     },
     {Bot_anims::Serf}},
    {"StunEnded",
     [](BotLooksAnimsTest& t) {
         t.Walk();
         t.bus->BotStunned(t.bot, true);
         t.bus->BotStunned(t.bot, false);
     },
     {Bot_anims::Run}},
    {"OtherBotStunned",
     [](BotLooksAnimsTest& t) {
         t.Walk();
         t.bus->BotStunned(t.other, true);
     },
     {Bot_anims::Run}},
    {"Bowled",
     [](BotLooksAnimsTest& t) {
         t.Walk();
         t.bus->BowlBall_Kill(t.bot);
     },
     {Bot_anims::BowledToFloor}},
    {"OtherBotBowled", [](BotLooksAnimsTest& t) { t.bus->BowlBall_Kill(t.other); }, {Bot_anims::Idle}},
    {"TopScorerAtGameOver",
     [](BotLooksAnimsTest& t) {
         // Points are set before the game over, since that event is what makes the bots compare
         // scores.
         t.MakeTopScorer(t.bot);
         t.bus->GameOver();
     },
     kWin},
    {"LoserAtGameOver",
     [](BotLooksAnimsTest& t) {
         t.MakeTopScorer(t.other);
         t.Walk();
         t.bus->GameOver();
     },
     {Bot_anims::Serf}},
    {"BowledThenTopScorer",
     [](BotLooksAnimsTest& t) {
         // Being bowled over outranks winning: the bot stays on the floor although it has the most
         // points.
         t.bus->BowlBall_Kill(t.bot);
         t.MakeTopScorer(t.bot);
         t.bus->GameOver();
     },
     {Bot_anims::BowledToFloor}},
    {"StunnedTopScorer",
     [](BotLooksAnimsTest& t) {
         // The other way round for a stun, which gives way to the win.
         t.bus->BotStunned(t.bot, true);
         t.MakeTopScorer(t.bot);
         t.bus->GameOver();
     },
     kWin},
    {"Celebrating", [](BotLooksAnimsTest& t) { t.bus->AllHappy(); }, kWin},
    {"BossAtCelebration",
     [](BotLooksAnimsTest& t) {
         // The boss is left out of the celebration and keeps its idle look.
         t.bossLevel->boss = t.bot;
         t.bus->AllHappy();
     },
     {Bot_anims::Idle}},
    {"ChildRoped", [](BotLooksAnimsTest& t) { t.looks->ChildRoped(true); }, {Bot_anims::SitGlide}},
    {"ChildRopedAndBowled",
     [](BotLooksAnimsTest& t) {
         // Being roped comes first even over being bowled down.
         t.looks->ChildRoped(true);
         t.bus->BowlBall_Kill(t.bot);
     },
     {Bot_anims::SitGlide}},
    {"ChildStandingUp",
     [](BotLooksAnimsTest& t) {
         t.looks->ChildRoped(true);
         t.looks->ChildRoped(false);
     },
     {Bot_anims::StandUp}},
    {"AirborneWithAgentOff",
     [](BotLooksAnimsTest& t) {
         // With gravity off the bot stays at height 1. Jump needs the agent to be off too: the
         // next case is just as high but walks, and shows Run.
         t.agent().SetEnabled(false);
         t.bot->GetComponent<engine::RigidBody>()->SetUseGravity(false);
         t.bot->transform().SetPosition({0.0f, 1.0f, 0.0f});
     },
     {Bot_anims::Jump}},
    {"AirborneWalking",
     [](BotLooksAnimsTest& t) {
         t.bot->GetComponent<engine::RigidBody>()->SetUseGravity(false);
         t.bot->transform().SetPosition({0.0f, 1.0f, 0.0f});
         t.Walk();
     },
     {Bot_anims::Run}},
};

TEST_P(BotLooksAnimsRuleTest, TheSituationPicksTheCondition) {
    // Two frames let the components start before the situation is created. The 20 frames after it
    // give the condition time to settle, yet stay inside the second that standing up lasts.
    Frames(2);
    GetParam().situation(*this);
    Frames(20);
    EXPECT_TRUE(GetParam().shown.count(condition())) << "condition " << condition();
}

INSTANTIATE_TEST_SUITE_P(Situations, BotLooksAnimsRuleTest, ::testing::ValuesIn(kAnimCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(BotLooksAnimsTest, AStunnedBotLooksLostUntilTheStunEndsThenWalksOn) {
    Frames(2);
    Walk();
    bus->BotStunned(bot, true);
    Seconds(1.0);
    EXPECT_EQ(condition(), Bot_anims::Serf);
    bus->BotStunned(bot, false);
    Frames(1);
    EXPECT_EQ(condition(), Bot_anims::Run);
}

TEST_F(BotLooksAnimsTest, TheWinVariantIsDrawnAgainEveryFrame) {
    Frames(2);
    bus->AllHappy();
    std::set<int> seen;
    // Sixty frames give both variants ample chance to appear; comparing whole sets also rules out
    // any other condition in between.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        seen.insert(condition());
    }
    EXPECT_EQ(seen, kWin);
}

TEST_F(BotLooksAnimsTest, AStandingChildStandsUpForASecondThenFollowsItsAgent) {
    Frames(2);
    looks->ChildRoped(true);
    looks->ChildRoped(false);
    Walk();
    // The checks at 0.9 s and 1.1 s bracket the one-second stand-up. The walk order given at the
    // start takes effect in the picture once that is over.
    Seconds(0.9);
    EXPECT_EQ(condition(), Bot_anims::StandUp);
    Seconds(0.2);
    EXPECT_EQ(condition(), Bot_anims::Run);
}

TEST_F(BotLooksAnimsTest, WalkingPlaysAtTheDesiredSpeedOverTheFactor) {
    Frames(2);
    Walk();
    Seconds(0.5);
    const glm::vec3 desired = agent().desiredVelocity();
    // Makes sure the bot really wants to move; with a zero velocity the comparisons below would
    // hold without proving anything.
    ASSERT_GT(glm::length(desired), 0.5f);
    EXPECT_FLOAT_EQ(looks->velocityMagnitude, glm::length(desired));
    // The factor is 3: a desired speed of 3.6 would play the animation at 1.2.
    EXPECT_FLOAT_EQ(looks->anim->speed(), glm::length(desired) / 3.0f);
    EXPECT_GT(looks->remain, looks->stop);
}

struct TurnCase {
    std::string name;
    // Headings are degrees about y, where 0 faces +z and 90 faces +x. A standing bot has no
    // direction to turn to and keeps its start heading.
    float startYaw;
    bool walk;          // towards +x
    float expectedYaw;  // heading after a second
};
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class BotLooksTurnTest : public BotLooksAnimsTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(BotLooksTurnTest, TheCustomLookTurnsTheBodyTowardsTheDesiredVelocity) {
    engine::SceneObject& body = Object("Graphic", glm::vec3(0.0f), bot);
    body.transform().SetEulerAngles({0.0f, GetParam().startYaw, 0.0f});
    looks->useCustomLook = true;
    looks->lookTransform = &body.transform();
    // The first frame is when the agent's own turning gets switched off; walking before that could
    // rotate the root.
    Frames(1);
    EXPECT_FALSE(agent().updateRotation());
    if (GetParam().walk) Walk();
    Seconds(1.0);
    // DeltaAngle wraps around the circle, so 359.9 and 0 count as 0.1 apart.
    EXPECT_NEAR(engine::DeltaAngle(body.transform().eulerAngles().y, GetParam().expectedYaw), 0.0f, 2.0f);
    EXPECT_NEAR(body.transform().eulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(engine::DeltaAngle(bot->transform().eulerAngles().y, 0.0f), 0.0f, 1e-3f) << "the agent turned";
}

INSTANTIATE_TEST_SUITE_P(Turning, BotLooksTurnTest,
                         ::testing::Values(TurnCase{"WalkingEast", 0.0f, true, 90.0f},
                                           TurnCase{"StandingKeepsItsHeading", 120.0f, false, 120.0f}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
