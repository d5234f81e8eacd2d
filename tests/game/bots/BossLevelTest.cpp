/*
 * Checks the boss level: how the boss is announced, how its death ends the match, whom its bowling
 * ball aims at and what the ball does to the things it touches. Most tests stage their objects,
 * call Start to hand the scene to the runtime and run one frame, then raise a bus event or call a
 * trigger handler directly. The outcome is read from the bus recorder's lines and from the state
 * of the objects. Target drawing is tested without a scene, on a seeded generator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "game/bots/Boss_amI.h"
#include "game/bots/Boss_bowlBall.h"
#include "game/bots/Boss_dead_wallDestructor.h"
#include "game/bots/Bowl_ball_collider.h"
#include "game/bots/Death_by_bowlBall.h"
#include "game/bots/Levels_boss.h"
#include "game/combat/Wall.h"
#include "game/combat/WallManager.h"
#include "game/core/LoseCollider.h"
#include "tests/game/bots/BotFixture.h"
#include "tests/support/SceneFixture.h"

namespace test {
namespace {

class BossLevelTest : public BotFixture {
  public:
    // The boss object, staged before or after the managers.
    engine::SceneObject& AddBoss() {
        engine::SceneObject& boss = Staged("Boss", "BOSS");
        boss.AddComponent<Boss_amI>().main = &boss;
        return boss;
    }
    // Ends the staging phase: the scene is moved out of the fixture here, so tests stage their
    // objects first and call this once. The recorder listens before the first frame because the
    // boss is announced during that frame. Tests that care about later events clear the recorder
    // afterwards.
    void Start() {
        engine::Scene& level = runtime.AdoptScene(std::move(owned));
        level.random().Seed(1);
        recorder->Listen(bus->OnIamBOSS);
        recorder->Listen(bus->OnThisIsBossLevel);
        recorder->Listen(bus->OnGameOver);
        recorder->Listen(bus->OnAllHappy);
        recorder->Listen(bus->OnBowlBall_Kill);
        Frames(1);
    }
};

TEST(BossFirstFrameTest, ABossFirstInTheSceneIsStillHeardAndMakesTheLevelABossLevel) {
    app::Game::RegisterComponents();
    SceneFixture fixture;
    // The boss stands before the level's managers, so its first frame runs before theirs.
    fixture.Load(R"({"objects": [
        {"name": "Boss", "tag": "BOSS", "components": [{"type": "Boss_amI", "main": "@root/Boss"}]},
        {"name": "Managers", "components": [{"type": "EventManager"}, {"type": "Levels_boss"}]}]})");
    engine::SceneObject& managers = fixture.Find("Managers");
    // Added after the load but before the first step, early enough to hear both announcements,
    // which are made during that step.
    BusRecorder& recorder = managers.AddComponent<BusRecorder>();
    EventManager& bus = *EventManager::Instance();
    recorder.Listen(bus.OnIamBOSS);
    recorder.Listen(bus.OnThisIsBossLevel);
    fixture.Step(test::kFrame);
    EXPECT_EQ(recorder.lines().size(), 2u);
    EXPECT_EQ(Levels_boss::Instance()->boss, &fixture.Find("Boss"));
    EXPECT_TRUE(Levels_boss::IsBossLevel());
}

TEST_F(BossLevelTest, KillingTheBossEndsTheMatchOnceAndOtherKillsEndNothing) {
    engine::SceneObject& boss = AddBoss();
    Bot& bot = AddBot("B1");
    Start();
    // Drops the boss announcements of the first frame, so that what follows comes from the kills.
    recorder->Clear();
    bus->TargetKiiledBy(&bot.object(), player);
    EXPECT_TRUE(Heard().empty());
    bus->TargetKiiledBy(&boss, player);
    // The boss is reported killed twice, yet the expected list holds a single OnGameOver and a
    // single OnAllHappy, in that order.
    bus->TargetKiiledBy(&boss, player);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnGameOver()", "OnAllHappy()"}));
}

TEST_F(BossLevelTest, WithoutBossNothingAnnouncesAndTheLevelIsOrdinary) {
    Start();
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(Levels_boss::IsBossLevel());
}

// The target draw: index n (the number of living bots) is the player.
struct DrawCase {
    // With n bots alive, the player joins the draw when n is below the minimum, and then has one
    // chance in n + 1. Three alive with a minimum of 4 gives 1/4; five alive gives 0. With none
    // alive, index 0 is the player. A minimum of 0 is treated as 1, so an empty field still yields
    // the player.
    const char* name;
    int alive;
    int minBeforePlayer;
    double playerShare;
};
void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.name;
}

class BallTargetTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(BallTargetTest, ThePlayerIsOneOfNPlusOneChoicesOnlyWhileFewBotsAreLeft) {
    const DrawCase& c = GetParam();
    engine::Random random(7);
    constexpr int kDraws = 4000;
    int player = 0;
    for (int i = 0; i < kDraws; ++i) {
        const int index = Boss_bowlBall::PickTarget(c.alive, c.minBeforePlayer, random);
        ASSERT_GE(index, 0);
        // The upper bound is inclusive, since the index equal to the number of living bots stands
        // for the player.
        ASSERT_LE(index, c.alive);
        if (index == c.alive) ++player;
    }
    // At a share of 0.25, 4000 draws have a standard deviation of about 0.007, so 0.03 is a margin
    // of some four deviations.
    EXPECT_NEAR(static_cast<double>(player) / kDraws, c.playerShare, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Draws, BallTargetTest,
                         ::testing::Values(DrawCase{"FiveAliveNeverThePlayer", 5, 4, 0.0},
                                           DrawCase{"ThreeAliveOneInFour", 3, 4, 0.25},
                                           DrawCase{"NoneAliveAlwaysThePlayer", 0, 4, 1.0},
                                           DrawCase{"ZeroMinimumActsAsOne", 0, 0, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a rolling ball does to what it touches.
struct ContactCase {
    // The tag decides the outcome, and for fighters also the kind of collider: the player's solid
    // body is flattened while a trigger volume of the player is ignored. A gold bar is squashed
    // even though its collider is a trigger.
    const char* name;
    const char* tag;
    bool flattened;  // OnBowlBall_Kill is raised for it
    bool squashed;   // left 0.1 high, width and depth kept
    bool knockedDown;
    bool reachVolume = false;  // the touching collider is one of the thing's trigger volumes
};
void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class BallContactTest : public BossLevelTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(BallContactTest, TheBallFlattensFightersKnocksDownWallsAndSquashesHatsAndGold) {
    const ContactCase& c = GetParam();
    managers->AddComponent<WallManager>();
    engine::SceneObject& thing = Staged("Thing", c.tag);
    // Three different numbers, so that a squash can be seen to set the height to 0.1 and leave 0.4
    // and 0.5 as they were.
    thing.transform().SetLocalScale({0.4f, 0.3f, 0.5f});
    engine::SphereCollider& body = thing.AddComponent<engine::SphereCollider>();
    body.SetIsTrigger(c.reachVolume);
    // Whatever the tag, the thing carries a Wall, so having the component is not enough to be
    // knocked down.
    thing.AddComponent<Wall>();
    Bowl_ball_collider& ball = Staged("Ball", "BowlBall").AddComponent<Bowl_ball_collider>();
    Start();
    recorder->Clear();
    // The handler is called directly, so no physics step or real overlap is needed.
    ball.OnTriggerEnter(body);
    EXPECT_EQ(Heard(), c.flattened ? std::vector<std::string>{"OnBowlBall_Kill(Thing)"} : std::vector<std::string>{});
    const glm::vec3 expected = c.squashed ? glm::vec3(0.4f, 0.1f, 0.5f) : glm::vec3(0.4f, 0.3f, 0.5f);
    EXPECT_EQ(thing.transform().localScale(), expected);
    EXPECT_EQ(thing.activeSelf(), !c.knockedDown);
}

INSTANTIATE_TEST_SUITE_P(Contacts, BallContactTest,
                         ::testing::Values(ContactCase{"Player", "Player", true, false, false},
                                           ContactCase{"Bot", "Bot", true, false, false},
                                           ContactCase{"PlayersAutoAimVolume", "Player", false, false, false, true},
                                           ContactCase{"Boss", "BOSS", false, false, false},
                                           ContactCase{"Wall", "Wall", false, false, true},
                                           ContactCase{"UnbreakableWall", "Wall_unbreakable", false, false, true},
                                           ContactCase{"Hat", "Hats", false, true, false},
                                           ContactCase{"GoldBar", "GoldBar", false, true, false, true},
                                           ContactCase{"Floor", "Floor", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossLevelTest, TheFallenBossBreaksTheBreakableWallsRoundItAndLeavesTheUnbreakableStanding) {
    managers->AddComponent<WallManager>();
    std::vector<engine::SceneObject*> walls;
    std::vector<engine::SphereCollider*> bodies;
    for (const char* tag : {"Wall", "Wall_unbreakable"}) {
        engine::SceneObject& wall = Staged(tag, tag);
        bodies.push_back(&wall.AddComponent<engine::SphereCollider>());
        wall.AddComponent<Wall>();
        walls.push_back(&wall);
    }
    Boss_dead_wallDestructor& breaker = Staged("Breaker").AddComponent<Boss_dead_wallDestructor>();
    Start();
    // Same two tags as in the ball's contact cases, but with a different result: the ball knocks
    // down both kinds of wall, the breaker just the one tagged Wall.
    for (engine::SphereCollider* body : bodies) breaker.OnTriggerEnter(*body);
    EXPECT_FALSE(walls[0]->activeSelf());
    EXPECT_TRUE(walls[1]->activeSelf());
}

TEST_F(BossLevelTest, ABallInTheWaterGoesWithoutABlast) {
    engine::SceneObject& ballObject = Staged("Ball", "BowlBall");
    engine::SphereCollider& ball = ballObject.AddComponent<engine::SphereCollider>();
    LoseCollider& water = Staged("Water").AddComponent<LoseCollider>();
    // Start does not subscribe to this event. It is added here so that an instant kill raised by
    // the water would show up as a line.
    recorder->Listen(bus->OnKiilTargetInstantly);
    Start();
    water.OnTriggerEnter(ball);
    EXPECT_FALSE(ballObject.activeSelf());
    EXPECT_TRUE(Heard().empty());
}

// A fighter that can be bowled over: its body, collider and the flattened death.
struct Bowlable {
    engine::SceneObject* main;
    engine::SceneObject* body;
    engine::SphereCollider* collider;
    Death_by_bowlBall* death;
};

class BowledDeathTest : public BossLevelTest {
  public:
    // Adds the flattened death to an existing fighter. The visible body is a child of its own, so
    // it can be tilted and squashed while the fighter's root stays as it is. Call it before Start,
    // as the references have to be set by the first frame.
    Bowlable Fighter(engine::SceneObject& main) {
        engine::SceneObject& body = Staged("Body", "Untagged", &main);
        Death_by_bowlBall& death = main.AddComponent<Death_by_bowlBall>();
        death.main = &main;
        death.graphic = &body.transform();
        death.coliderMan = &main.AddComponent<engine::SphereCollider>();
        return {&main, &body, death.coliderMan, &death};
    }
};

TEST_F(BowledDeathTest, AFlattenedFighterLiesOnItsFaceAndOnlyThePlayerLosesThreeSecondsLater) {
    const Bowlable me = Fighter(*player);
    const Bowlable bot = Fighter(AddBot("B1").object());
    // With a second bot staged, B1 is not the last one standing when it is bowled over.
    AddBot("B2");
    Start();
    recorder->Clear();
    bus->BowlBall_Kill(bot.main);
    Seconds(4.0);
    EXPECT_EQ(Heard(), std::vector<std::string>{"OnBowlBall_Kill(B1)"}) << "a bowled bot ends nothing";
    EXPECT_FALSE(bot.collider->enabled());
    // The tilt of about 90 degrees about x turns the body's z axis upright, so a z scale of 0.1 is
    // what makes the lying body flat.
    EXPECT_EQ(bot.body->transform().localScale(), glm::vec3(1.0f, 1.0f, 0.1f));
    EXPECT_EQ(bot.body->transform().localPosition(), glm::vec3(0.0f, 0.25f, -0.25f));
    EXPECT_GE(bot.body->transform().eulerAngles().x, 89.0f);

    recorder->Clear();
    bus->BowlBall_Kill(me.main);
    // The fall takes 0.1 s and the wait 3 s, which puts the loss at about 3.1 s: not yet at 3.0,
    // but done by 3.3.
    Seconds(3.0);
    EXPECT_EQ(Heard(), std::vector<std::string>{"OnBowlBall_Kill(Player)"});
    Seconds(0.3);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"OnBowlBall_Kill(Player)", "OnGameOver()"}))
        << "the match is lost 3 s after the player lies flat (the fall takes a tenth of a second)";
}

}  // namespace
}  // namespace test
