/*
 * Tests the autopilot at three levels. Decide is fed hand-made situations and its stick compared
 * with the expected one; Read is run on a scene built in code to show which fighters, bombs and
 * pickups end up in a situation; and the simulator is run with the pilot on, its trace file then
 * being counted. Positions and sticks are flat pairs, where the second number stands for world z.
 * The scene tests build on one fixture that holds a player with its weapon.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "engine/ui/Joystick.h"
#include "game/bots/Bot.h"
#include "game/combat/weapon_bomb.h"
#include "game/core/Colliseum.h"
#include "game/pickups/BombSpawn.h"
#include "game/pickups/Bomb_item_spawner.h"
#include "game/player/Man_move.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SimRun.h"

namespace {

using app::Autopilot;
using Situation = Autopilot::Situation;

// On its own this enemy draws the stick to (0, 1), so any other result shows that something else
// took precedence.
const std::vector<glm::vec2> kFarFoe = {{0.0f, 10.0f}};
// Centre and radius: the point (9, 0) is inside, and a step of more than 1 further along x leaves
// it.
const Autopilot::Arena kArena{{0.0f, 0.0f}, 10.0f};
// A narrow bridge along z, x within 1 of 0, in the middle of the same arena.
const Autopilot::Arena kBridge{{0.0f, 0.0f}, 10.0f, [](glm::vec2 p) { return std::abs(p.x) <= 1.0f; }};

// The stick for each situation: fight, throw, dodge.
TEST(AutopilotDecideTest, EachSituationGivesItsStick) {
    // `what` labels a failing case. Situation members that a case leaves out keep their defaults.
    struct Case {
        const char* what;
        Situation s;
        glm::vec2 stick;
    };
    // Neighbouring cases bracket the pilot's limits: an enemy 4 away is run at but one 2 away is
    // circled, and a lit bomb 1 away is dodged but one 4 away is ignored. For the dodge across the
    // other way, the player at (7, 7) is about 9.9 from the centre. Fleeing the bomb at (6, 7)
    // means going along +x, which leaves the radius of 10, as does +z, so -z remains.
    const std::vector<Case> cases = {
        {"runs at the nearer of two enemies", {.enemies = {{0.0f, 10.0f}, {6.0f, 0.0f}}}, {1.0f, 0.0f}},
        {"lets go when ready, in reach and pushing",
         {.enemies = {{4.0f, 0.0f}}, .bombReady = true, .enemyInReach = true, .moving = true},
         {0.0f, 0.0f}},
        {"pushes again after a release the weapon saw (nothing would be thrown)",
         {.enemies = {{4.0f, 0.0f}}, .bombReady = true, .enemyInReach = true, .moving = false},
         {1.0f, 0.0f}},
        {"keeps steering while the bomb charges",
         {.enemies = {{4.0f, 0.0f}}, .bombReady = false, .enemyInReach = true, .moving = true},
         {1.0f, 0.0f}},
        {"keeps steering when ready but out of reach",
         {.enemies = {{0.0f, -9.0f}}, .bombReady = true, .moving = true, .holdTimeLeft = 2.0f},
         {0.0f, -1.0f}},
        {"throws a bomb about to go off in the hand, enemy or not",
         {.enemies = kFarFoe, .bombReady = true, .moving = true, .holdTimeLeft = 0.2f},
         {0.0f, 0.0f}},
        {"runs straight away from a lit bomb close by",
         {.enemies = kFarFoe, .litBombs = {{1.0f, 0.0f}}, .arena = kArena},
         {-1.0f, 0.0f}},
        {"runs from the nearer of two lit bombs",
         {.enemies = kFarFoe, .litBombs = {{0.0f, 3.0f}, {0.0f, -2.0f}}, .arena = kArena},
         {0.0f, 1.0f}},
        {"ignores a lit bomb farther than the dodge radius",
         {.enemies = kFarFoe, .litBombs = {{4.0f, 0.0f}}, .arena = kArena},
         {0.0f, 1.0f}},
        {"dodges across when straight away leaves the arena",
         {.me = {9.0f, 0.0f}, .enemies = kFarFoe, .litBombs = {{8.0f, 0.0f}}, .arena = kArena},
         {0.0f, 1.0f}},
        {"dodges across the other way when that side leaves it too",
         {.me = {7.0f, 7.0f}, .litBombs = {{6.0f, 7.0f}}, .arena = kArena},
         {0.0f, -1.0f}},
        {"dodges along a bridge when straight away would leave its floor",
         {.enemies = kFarFoe, .litBombs = {{1.0f, 0.0f}}, .arena = kBridge},
         {0.0f, -1.0f}},
        {"throws before dodging",
         {.enemies = {{4.0f, 0.0f}},
          .litBombs = {{1.0f, 0.0f}},
          .bombReady = true,
          .enemyInReach = true,
          .moving = true},
         {0.0f, 0.0f}},
        {"heads for the next corner of the way round a wall",
         {.enemies = {{0.0f, 10.0f}}, .wayToEnemy = glm::vec2{4.0f, 0.0f}},
         {1.0f, 0.0f}},
        {"circles an enemy once close", {.enemies = {{2.0f, 0.0f}}, .arena = kArena}, {0.0f, 1.0f}},
        {"out of charges, fetches a pickup before fighting",
         {.enemies = {{0.0f, 10.0f}}, .pickup = glm::vec2{-5.0f, 0.0f}},
         {-1.0f, 0.0f}},
        {"fetches by the next corner of the way to the pickup",
         {.enemies = kFarFoe, .pickup = glm::vec2{0.0f, -8.0f}, .wayToPickup = glm::vec2{3.0f, 0.0f}},
         {1.0f, 0.0f}},
        {"dodges a lit bomb before fetching",
         {.litBombs = {{1.0f, 0.0f}}, .pickup = glm::vec2{5.0f, 0.0f}, .arena = kArena},
         {-1.0f, 0.0f}},
        {"circles the other way at the arena's edge",
         {.me = {0.0f, 9.0f}, .enemies = {{2.0f, 9.0f}}, .arena = kArena},
         {0.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 stick = Autopilot::Decide(c.s);
        // Compared with a tolerance because the directions are computed in floating point.
        EXPECT_NEAR(stick.x, c.stick.x, 1e-5f);
        EXPECT_NEAR(stick.y, c.stick.y, 1e-5f);
    }
}

// With no one to fight it keeps moving, and from outside the arena it heads back in.
TEST(AutopilotDecideTest, WithNoEnemyItLapsTheArenaAndComesBackFromOutside) {
    // Several times are sampled because the lap may steer differently at each. Inside the arena
    // just a full-length stick is required, not a direction.
    for (double t : {0.0, 3.0, 7.5, 20.0}) {
        SCOPED_TRACE(t);
        const glm::vec2 inside = Autopilot::Decide({.me = {1.0f, 1.0f}, .arena = kArena, .t = t});
        EXPECT_NEAR(glm::length(inside), 1.0f, 1e-5f);
        const glm::vec2 me(0.0f, 20.0f);
        const glm::vec2 back = Autopilot::Decide({.me = me, .arena = kArena, .t = t});
        // For a full stick, a dot product above 0.9 means within about 26 degrees of straight
        // back. From (0, 20) straight back is (0, -1).
        EXPECT_GT(glm::dot(back, -glm::normalize(me)), 0.9f);
    }
}

TEST(AutopilotDecideTest, TheAttractModeIsAPlayOption) {
    // The second check shows that the option is off unless given.
    EXPECT_TRUE(app::ParseCommandLine({"play", "--autoplay"}).autoplay);
    EXPECT_FALSE(app::ParseCommandLine({"play"}).autoplay);
}

// What the pilot reads from a scene: the player's template with its weapon, fighters and bombs made in code.
class AutopilotReadTest : public test::CombatFixture {
  protected:
    // The shipped player looks for a player manager and a score table the arena does not have.
    AutopilotReadTest() {
        // The members below are initialised before this body runs, so the player already exists
        // here.
        test::Log().AllowError("Player: the scene has no PlayerManager");
        test::Log().AllowError("ScoreTableAdd_player: needs a ScoreManager");
        test::Log().AllowError("Man_move: field 'variableJoystick' is not set");  // until PushStick gives one
    }

    // Must stay declared before `weapon`, whose initialiser reads it.
    engine::SceneObject& player = Shipped("PlayerStickman").Instantiate(*scene, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    weapon_bomb& weapon = *player.GetComponent<weapon_bomb>();

    // The Bot part is what carries the team; Fighter alone makes a fighter without one.
    engine::SceneObject& BotOf(const std::string& name, BotsTeam team, const glm::vec3& at) {
        engine::SceneObject& o = Fighter(name, "Bot", at);
        o.AddComponent<Bot>().team = team;
        return o;
    }
    Situation Read() const {
        const auto s = Autopilot::Read(*scene, 0.0);
        EXPECT_TRUE(s.has_value());
        // The fallback lets a failed read be reported by the checks that follow, instead of
        // crashing on an empty optional.
        return s.value_or(Situation{});
    }
    void PushStick() {
        engine::SceneObject& stick = Object("Joystick", glm::vec3(0.0f));
        // The joystick has to be connected before the frames run, so that the push reaches
        // Man_move.
        player.GetComponent<Man_move>()->variableJoystick = &stick.AddComponent<engine::Joystick>();
        // Pushes towards -z.
        runtime.input().joystick = {0.0f, -1.0f};
        Frames(3);
    }
};

TEST_F(AutopilotReadTest, EnemiesAreTheLiveFightersOffThePlayersSideAndOnABossLevelOnlyTheBoss) {
    BotOf("Foe", BotsTeam::Enemies, {0.0f, 0.0f, 5.0f});
    BotOf("Mate", BotsTeam::PlayerTeam, {0.0f, 0.0f, 2.0f});
    Fighter("Loner", "Bot", {3.0f, 0.0f, 0.0f});  // no Bot part: no team, so an enemy
    // The last argument sets no hit points left, which is what keeps this fighter off the list.
    Fighter("Dead", "Bot", {1.0f, 0.0f, 1.0f}, 0);
    Fighter("Hidden", "Bot", {1.0f, 0.0f, 0.0f}).SetActive(false);
    engine::SceneObject& boss = Fighter("Boss", "BOSS", {-4.0f, 0.0f, 0.0f});

    // Foe, Loner and Boss as x and z, in the order they were made; the vector comparison checks
    // order too. Mate, Dead and Hidden drop out by team, health and inactivity.
    const std::vector<glm::vec2> all = {{0.0f, 5.0f}, {3.0f, 0.0f}, {-4.0f, 0.0f}};
    EXPECT_EQ(Read().enemies, all);
    // The BOSS tag alone did not narrow the list above; setting the level's boss does.
    bossLevel->boss = &boss;
    const std::vector<glm::vec2> onlyBoss = {{-4.0f, 0.0f}};
    EXPECT_EQ(Read().enemies, onlyBoss);
}

TEST_F(AutopilotReadTest, FightersAreSeenInSceneOrderAndNothingInsideAFighterCounts) {
    BotOf("First", BotsTeam::Enemies, {1.0f, 0.0f, 0.0f});
    Fighter("Boss", "BOSS", {2.0f, 0.0f, 0.0f});
    engine::SceneObject& group = Object("Group", glm::vec3(0.0f));
    // A plain group is looked into, unlike a fighter. It stands at the origin, so the bot's
    // position is the same in either space.
    BotOf("Grouped", BotsTeam::Enemies, {3.0f, 0.0f, 0.0f}).SetParent(&group);
    engine::SceneObject& holder = BotOf("Holder", BotsTeam::Enemies, {4.0f, 0.0f, 0.0f});
    Bomb& held = MakeBomb({4.0f, 1.0f, 0.0f});
    // Set going on purpose: unlit, the bomb would be absent from the list for the wrong reason.
    held.Activate();
    held.object().SetParent(&holder);

    const std::vector<glm::vec2> inOrder = {{1.0f, 0.0f}, {2.0f, 0.0f}, {3.0f, 0.0f}, {4.0f, 0.0f}};
    const Situation s = Read();
    EXPECT_EQ(s.enemies, inOrder) << "the boss between the bots, as the scene lists them";
    EXPECT_TRUE(s.litBombs.empty()) << "a bomb inside a fighter is not looked at";
}

TEST_F(AutopilotReadTest, OnlyBombsSetGoingAreLitAndTheArenaComesFromTheColliseum) {
    Bomb& lying = MakeBomb({2.0f, 0.25f, 0.0f});
    MakeBomb({-2.0f, 0.25f, 0.0f});  // made but never set going, as a bomb in a hand
    EXPECT_TRUE(Read().litBombs.empty());
    // The same bomb is read before and after, so activation is the one thing that changes the
    // result.
    lying.Activate();
    const std::vector<glm::vec2> lit = {{2.0f, 0.0f}};
    EXPECT_EQ(Read().litBombs, lit);

    EXPECT_EQ(Read().arena.radius, Autopilot::Arena{}.radius) << "no arena: unbounded";
    // x and z differ, so swapping them or reading the height would show up in the centre check.
    engine::SceneObject& arena = Object("Arena", {1.0f, 0.0f, 2.0f});
    arena.AddComponent<Colliseum>().aiMoveRaduis = 12.0f;
    EXPECT_EQ(Read().arena.radius, 12.0f);
    EXPECT_EQ(Read().arena.centre, glm::vec2(1.0f, 2.0f));
}

TEST_F(AutopilotReadTest, TheWeaponTellsReadyMovingAndInReachAndItsOwnBombIsNotOneToRunFrom) {
    EXPECT_FALSE(Read().bombReady);
    PushStick();  // the first push starts the match and readies the first bomb
    Situation s = Read();
    // Stops here on failure, since everything after this needs a bomb in the hand.
    ASSERT_TRUE(s.bombReady);
    EXPECT_TRUE(s.moving);
    EXPECT_FALSE(s.enemyInReach);
    // The tolerance covers the time the bomb has been held during the frames run by PushStick.
    EXPECT_NEAR(s.holdTimeLeft, weapon.explodeCooldown, 0.1f);
    EXPECT_TRUE(s.litBombs.empty()) << "the bomb in the hand";

    // Four units away in the direction the stick is pushed. The steps that follow give the weapon
    // time to notice it.
    BotOf("Foe", BotsTeam::Enemies, {0.0f, 0.0f, -4.0f});
    Steps(2);
    EXPECT_TRUE(Read().enemyInReach);
    // Steer just returns a stick, so the test must feed it back into the input for the weapon to
    // see the release.
    runtime.input().joystick = Autopilot().Steer(*scene, 0.0);
    EXPECT_EQ(runtime.input().joystick, glm::vec2(0.0f)) << "it lets go to throw";
    Steps(1);
    s = Read();
    EXPECT_FALSE(s.bombReady) << "thrown";
    EXPECT_FALSE(s.moving);
    EXPECT_EQ(s.litBombs.size(), 1u) << "once thrown, the bomb is lit like any other";
}

TEST_F(AutopilotReadTest, WhereBombsNeedChargesAnEmptyWeaponLooksForTheNearestPickup) {
    settings->bombsRequireCharges = true;
    auto& spawner = Object("Bomb places", glm::vec3(0.0f)).AddComponent<Bomb_item_spawner>();
    spawner.runePrefabs = {&Shipped("BombPickup")};
    // The nearer place, 3 away against 8, is made second, so picking the first one found would
    // fail.
    for (const glm::vec3& at : {glm::vec3(0.0f, 0.0f, 8.0f), glm::vec3(-3.0f, 0.0f, 0.0f)}) {
        engine::SceneObject& place = Object("Bomb place", at);
        place.SetTag("BombSpawnerPlace");
        place.AddComponent<BombSpawn>();
    }
    // Lets the spawner fill both places, which the next check requires before distances can be
    // compared.
    Steps(1);
    ASSERT_EQ(spawner.runeInPlaces.size(), 2u);
    // Without charges at the start, the check that no pickup is sought would prove nothing.
    ASSERT_GT(weapon.bombCharges, 0);
    EXPECT_FALSE(Read().pickup.has_value()) << "charges left";
    weapon.bombCharges = 0;
    // An empty optional compares unequal to a value, so this also fails when no pickup is found.
    EXPECT_EQ(Read().pickup, glm::vec2(-3.0f, 0.0f));
}

TEST(AutopilotSceneTest, WithoutAPlayerTheStickRests) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.AdoptScene(std::make_unique<engine::Scene>(runtime, "empty"));
    // Read signals the missing player with an empty optional, and Steer turns that into a centred
    // stick.
    EXPECT_FALSE(Autopilot::Read(scene, 0.0).has_value());
    EXPECT_EQ(Autopilot().Steer(scene, 1.0), glm::vec2(0.0f));
}

// The real simulator with --autoplay on a small level: the player, one standing target, nothing else.
class AutopilotSimTest : public test::SimRun {};

TEST_F(AutopilotSimTest, ThePilotWalksUpToAStandingTargetAndBombsItToDeath) {
    const auto trace = dir / "trace.jsonl";
    const Result r =
        Run(Sim("--level " + TestLevel("autopilot_duel") + " --autoplay --seconds 15 --trace " + trace.string()));
    // Checked before the trace is read, because a failed run may have left none; the error output
    // is shown instead.
    ASSERT_EQ(r.code, 0) << r.err;
    int hits = 0, kills = 0, throws = 0;
    for (const auto& line : TraceLines(trace)) {
        const std::string event = line.value("event", "");
        // Counting throws stops at the first kill, so later ones cannot upset the comparison with
        // hits.
        if (event == "OnVibrateCreate" && kills == 0) ++throws;
        if (event != "OnDamageTarget" && event != "OnTargetKiiledBy") continue;
        // rfind from position 0 returns 0 just when the name starts with the prefix, so whatever
        // follows the # does not matter.
        EXPECT_EQ(line["args"]["target"].get<std::string>().rfind("Target#", 0), 0u) << line.dump();
        EXPECT_EQ(line["args"]["bombOwner"].get<std::string>().rfind("Player#", 0), 0u) << line.dump();
        ++(event == "OnDamageTarget" ? hits : kills);
    }
    // A clean run gives 3 throws, 3 hits and 1 kill; a miss would make throws exceed hits.
    EXPECT_EQ(throws, hits) << "every throw until the kill lands on the target";
    EXPECT_EQ(hits, 3) << "three hit points";
    EXPECT_EQ(kills, 1);
}

// A target behind a long unbreakable wall: the pilot goes round it along the navigation mesh and kills it.
TEST_F(AutopilotSimTest, GoesRoundAWallToReachItsTarget) {
    const auto trace = dir / "trace.jsonl";
    // Allows 30 seconds, twice the time of the open duel, for the way round.
    const Result r =
        Run(Sim("--level " + TestLevel("autopilot_round_wall") + " --autoplay --seconds 30 --trace " + trace.string()));
    ASSERT_EQ(r.code, 0) << r.err;
    int kills = 0;
    for (const auto& line : TraceLines(trace))
        if (line.value("event", "") == "OnTargetKiiledBy") ++kills;
    // Just the kill is required here: bombs that miss are not counted.
    EXPECT_EQ(kills, 1);
}

}  // namespace
