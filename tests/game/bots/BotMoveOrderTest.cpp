#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "game/bots/Bot.h"
#include "game/bots/Bot_move_order.h"
#include "game/combat/Hitpoints.h"
#include "game/core/Colliseum.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/pickups/RuneManager.h"
#include "game/pickups/Rune_Health.h"
#include "game/pickups/Rune_Speed.h"
#include "game/player/PlayerManager.h"
#include "tests/support/ArenaBuilder.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/WalkingBot.h"

namespace {

using test::kFrame;
constexpr float kRadius = 8.0f;  // the arena's walkable radius
const glm::vec3 kArenaPos{0.5f, 0.0f, 0.5f};
const glm::vec3 kPlayerPos{3.0f, 0.0f, 2.0f};

float Flat(const glm::vec3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// An arena on a navigation mesh: a 24 x 24 floor (top at y = 0, centred on the origin), the arena component a
// little off the floor's centre (so the roaming centre and the floor's centre differ), the bus, the match
// settings and a player standing at kPlayerPos. Bots are made from code.
class BotMoveOrderTest : public ::testing::Test {
  protected:
    Bot_move_order& MakeBot(const glm::vec3& position, int hp = 3, bool child = false) {
        return test::WalkingBot{.hp = hp, .child = child}.AddTo(*scene, position);
    }

    engine::SceneObject& Object(const std::string& name, const glm::vec3& position) {
        engine::SceneObject& o = scene->CreateObject(name);
        o.transform().SetPosition(position);
        return o;
    }

    // Runs the bots' first frames, then starts the match.
    void Start() {
        Frames(1);
        bus->GameStarted();
    }
    void Frames(int count) { test::StepFrames(runtime, count); }
    void Seconds(double seconds) { test::StepSeconds(runtime, seconds); }
    // Runs frames until `done` holds or `seconds` pass; true if it held.
    bool RunUntil(double seconds, const std::function<bool()>& done) { return test::StepUntil(runtime, seconds, done); }

    // A bot at 1 point that stands where it is (its orders land within a hair of the arena point it stands
    // on), so directions and distances measured from it stay exact.
    Bot_move_order& StandingBot() {
        Bot_move_order& move = MakeBot(kArenaPos, 1);
        move.orderRadius = 0.001f;
        move.seekHealChance = 100.0f;  // keeps seeking runes whatever the roll
        return move;
    }

    static engine::NavAgent& AgentOf(Bot_move_order& move) { return *move.agent; }
    static glm::vec3 PositionOf(Bot_move_order& move) { return move.main->transform().position(); }

    engine::Runtime runtime;
    engine::Scene* scene = &runtime.AdoptScene(std::make_unique<engine::Scene>(runtime, "bots"));
    engine::NavSystem* nav = &engine::NavSystem::Install(*scene);
    engine::PhysicsSystem* physics = &engine::PhysicsSystem::Install(*scene);
    engine::SceneObject& managers = scene->CreateObject("Managers");
    EventManager* bus = &managers.AddComponent<EventManager>();
    GameSettings* settings = &managers.AddComponent<GameSettings>();
    PlayerManager* players = &managers.AddComponent<PlayerManager>();
    engine::SceneObject& floor = test::ArenaBuilder{}.Build(*scene).floor;
    Colliseum* arena = [this] {
        auto& a = Object("Arena", kArenaPos).AddComponent<Colliseum>();
        a.aiMoveRaduis = kRadius;
        return &a;
    }();
    engine::SceneObject& player = [this]() -> engine::SceneObject& {
        engine::SceneObject& p = Object("Player", kPlayerPos);
        p.SetTag("Player");
        players->player = &p;
        return p;
    }();
};

// ---- destinations ----

enum class Role {
    FreeRoam,
    OwnRadius,
    Patrol,
    Hater,
    HaterWithoutPlayer,
    PatrolHater,
    Child,
    Boss,
    BossChild,
    BossHater
};

struct DestinationCase {
    const char* name;
    Role role;
    glm::vec3 centre;
    float nearest, farthest;
    bool wholeDistances;
};
void PrintTo(const DestinationCase& c, std::ostream* os) {
    *os << c.name;
}

const glm::vec3 kPatrolPos{-4.0f, 0.0f, -4.0f};
const glm::vec3 kBossPos{-5.0f, 0.0f, 5.0f};

class BotMoveOrderDestinationTest : public BotMoveOrderTest, public ::testing::WithParamInterface<DestinationCase> {
  protected:
    // A bot in the case's role, in a running match.
    Bot_move_order& BotInRole(Role role) {
        const bool child = role == Role::Child || role == Role::BossChild;
        Bot_move_order& move = MakeBot({1.0f, 0.0f, -2.0f}, 3, child);
        move.childMaxRangeWalk = 4.0f;
        if (role == Role::OwnRadius) move.orderRadius = 3.0f;
        if (role == Role::Patrol || role == Role::PatrolHater)
            move.PatrolMode(&Object("Patrol_point", kPatrolPos).transform(), 2.5f);
        if (role == Role::Hater || role == Role::HaterWithoutPlayer || role == Role::PatrolHater ||
            role == Role::BossHater)
            move.iAmHater();
        if (role == Role::HaterWithoutPlayer) players->player = nullptr;
        Start();
        if (role == Role::Boss || role == Role::BossChild || role == Role::BossHater)
            bus->ThisIsBossLevel(&Object("Boss", kBossPos));
        if (child) {
            move.botScript->childMode = false;  // collected
            Frames(1);
        }
        return move;
    }
};

TEST_P(BotMoveOrderDestinationTest, DrawsWholeDegreeAnglesAtTheRoleDistanceAroundTheRoleCentre) {
    const DestinationCase& c = GetParam();
    Bot_move_order& move = BotInRole(c.role);
    arena->aiMoveRaduis = 100.0f;  // the draws alone: nothing near a rim to pull in
    float nearest = 1e9f, farthest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        move.MoveOrder();
        const glm::vec3 offset = move.lastOrder() - c.centre;
        ASSERT_NEAR(offset.y, 0.0f, 1e-5f);
        const float r = Flat(offset);
        nearest = std::min(nearest, r);
        farthest = std::max(farthest, r);
        ASSERT_GE(r, c.nearest - 1e-4f);
        ASSERT_LE(r, c.farthest + 1e-4f);
        if (c.wholeDistances) {
            ASSERT_NEAR(r, std::round(r), 1e-4f);
        }
        if (r > 0.2f) {
            const float degrees = std::atan2(offset.x, offset.z) * 180.0f / 3.1415927f;
            ASSERT_NEAR(degrees, std::round(degrees), 0.02f) << r;
        }
    }
    const float band = c.farthest - c.nearest;
    EXPECT_LT(nearest, c.nearest + 0.1f * band);
    EXPECT_GT(farthest, c.farthest - 0.1f * band);
}

INSTANTIATE_TEST_SUITE_P(
    Roles, BotMoveOrderDestinationTest,
    ::testing::Values(DestinationCase{"FreeRoamAroundTheArena", Role::FreeRoam, kArenaPos, 0.0f, kRadius, false},
                      DestinationCase{"OwnOrderRadius", Role::OwnRadius, kArenaPos, 0.0f, 3.0f, false},
                      DestinationCase{"PatrolAroundItsPoint", Role::Patrol, kPatrolPos, 0.0f, 2.5f, false},
                      DestinationCase{"HaterCloseToThePlayer", Role::Hater, kPlayerPos, 1.5f, 3.0f, false},
                      DestinationCase{"HaterWithoutPlayerAroundTheArena", Role::HaterWithoutPlayer, kArenaPos, 1.5f,
                                      3.0f, false},
                      DestinationCase{"HaterBeforePatrol", Role::PatrolHater, kPlayerPos, 1.5f, 3.0f, false},
                      DestinationCase{"ChildNearThePlayer", Role::Child, kPlayerPos, 1.5f, 4.0f, false},
                      DestinationCase{"BossLevelTwoToFourFromTheBoss", Role::Boss, kBossPos, 2.0f, 4.0f, true},
                      DestinationCase{"BossLevelChildNearThePlayer", Role::BossChild, kPlayerPos, 1.5f, 4.0f, false},
                      DestinationCase{"BossBeforeHater", Role::BossHater, kBossPos, 2.0f, 4.0f, true}),
    [](const ::testing::TestParamInfo<DestinationCase>& info) { return std::string(info.param.name); });

// Free roaming draws the angle, then the distance; a distance below 0.3 of the radius is, when a percent roll
// is at most 64, scaled by a factor between 0.45 and 0.55.
TEST_F(BotMoveOrderTest, FreeRoamingHalvesMostInnerDrawsInDrawOrder) {
    Bot_move_order& move = MakeBot({1.0f, 0.0f, -2.0f});
    Start();
    arena->aiMoveRaduis = 100.0f;  // the draws alone: nothing near a rim to pull in
    engine::Random replay = scene->random();
    int halved = 0, kept = 0;
    for (int i = 0; i < 300; ++i) {
        const float a = static_cast<float>(replay.Range(0, 360)) * 3.1415927f / 180.0f;
        float r = replay.Range(0.0f, kRadius);
        if (r < 0.3f * kRadius) {
            if (replay.Percent() <= 64) {
                r *= replay.Range(0.45f, 0.55f);
                ++halved;
            } else {
                ++kept;
            }
        }
        const glm::vec3 expected = kArenaPos + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * r;
        move.MoveOrder();
        ASSERT_NEAR(glm::distance(move.lastOrder(), expected), 0.0f, 1e-5f) << i;
    }
    EXPECT_GT(halved, 0);
    EXPECT_GT(kept, 0);
}

// Whatever the role draws, a destination lies inside the walkable radius round the floor's centre, so that
// walking to it never takes the bot out of the arena; a draw beyond is pulled in along the line from the centre.
TEST_F(BotMoveOrderTest, DestinationsBeyondTheWalkableRadiusArePulledInOnTheLineFromTheFloorCentre) {
    Bot_move_order& patrol = MakeBot({1.0f, 0.0f, -2.0f});
    patrol.PatrolMode(&Object("Patrol_point", {0.0f, 0.0f, kRadius - 1.0f}).transform(), 4.0f);
    Bot_move_order& roamer = MakeBot({1.0f, 0.0f, 2.0f});  // round the arena point, off the floor's centre
    Start();
    for (Bot_move_order* move : {&patrol, &roamer}) {
        int pulled = 0;
        for (int i = 0; i < 400; ++i) {
            move->MoveOrder();
            const float fromCentre = Flat(move->lastOrder());
            ASSERT_LE(fromCentre, kRadius - 0.5f + 1e-4f);
            if (fromCentre > kRadius - 0.5f - 1e-4f) ++pulled;
        }
        EXPECT_GT(pulled, 0) << "no draw went beyond: the case shows nothing";
    }
}

// ---- roaming on the mesh ----

TEST_F(BotMoveOrderTest, ARoamingBotGetsANewDestinationEveryRefreshAndKeepsWalking) {
    Bot_move_order& move = MakeBot({1.0f, 0.0f, -2.0f});
    move.refreshRate = 2.0f;
    Start();
    std::vector<glm::vec3> orders{move.lastOrder()};
    std::vector<int> changedAt;
    float walked = 0.0f;
    glm::vec3 last = PositionOf(move);
    for (int frame = 1; frame <= 60 * 9; ++frame) {
        runtime.Frame(kFrame);
        walked += glm::distance(PositionOf(move), last);
        last = PositionOf(move);
        EXPECT_LT(glm::distance(PositionOf(move), floor.transform().position()), kRadius + 0.6f);
        if (AgentOf(move).destination() != orders.back()) {
            orders.push_back(AgentOf(move).destination());
            changedAt.push_back(frame);
        }
        EXPECT_EQ(AgentOf(move).destination(), move.lastOrder());
    }
    // Orders come every 2 s (120 frames of 1/60 s, give or take the float sum), nothing in between.
    ASSERT_EQ(changedAt.size(), 4u);
    for (std::size_t i = 1; i < changedAt.size(); ++i) EXPECT_NEAR(changedAt[i] - changedAt[i - 1], 120, 1);
    EXPECT_GT(walked, 6.0f);
    EXPECT_NEAR(PositionOf(move).y, 0.0f, 0.1f);
    EXPECT_TRUE(AgentOf(move).isActiveAndEnabled());
}

TEST_F(BotMoveOrderTest, NothingMovesBeforeTheMatchStartsAndMatchEndStopsTheAgent) {
    Bot_move_order& move = MakeBot({1.0f, 0.0f, -2.0f});
    Seconds(6.0);
    EXPECT_FALSE(move.isStarted());
    EXPECT_EQ(AgentOf(move).destination(), PositionOf(move));
    bus->GameStarted();
    EXPECT_TRUE(move.isStarted());
    EXPECT_EQ(AgentOf(move).destination(), move.lastOrder());
    bus->GameOver();
    EXPECT_FALSE(AgentOf(move).enabled());
    bus->BotStunned(move.main, true);
    bus->BotStunned(move.main, false);
    EXPECT_FALSE(AgentOf(move).enabled());  // nothing gives the legs back after the match
}

// ---- the map check ----

// Knocked out of the walkable radius, a bot lets physics carry it; standing again on the floor's edge, it walks
// back in (and only then counts the map check again), so it never stands about for good.
TEST_F(BotMoveOrderTest, ABotBeyondTheWalkableRadiusStopsNavigatingUntilItStandsThenWalksBackIn) {
    Bot_move_order& inside = MakeBot({kRadius + 0.3f, 0.0f, 0.0f});
    Bot_move_order& outside = MakeBot({0.0f, 0.0f, -(kRadius + 0.9f)});
    Start();
    Frames(2);
    EXPECT_FALSE(inside.isOutOfMap());
    EXPECT_TRUE(AgentOf(inside).enabled());
    ASSERT_TRUE(outside.isOutOfMap());
    EXPECT_FALSE(AgentOf(outside).enabled());

    // Stunned and freed while out: the legs stay off until the bot has stood for a second.
    bus->BotStunned(outside.main, true);
    bus->BotStunned(outside.main, false);
    EXPECT_FALSE(AgentOf(outside).enabled());
    Seconds(0.8);
    EXPECT_TRUE(outside.isOutOfMap());
    EXPECT_FALSE(AgentOf(outside).enabled());
    Seconds(0.4);
    EXPECT_FALSE(outside.isOutOfMap());
    EXPECT_TRUE(AgentOf(outside).enabled());
    EXPECT_LE(Flat(outside.lastOrder()), kRadius - 0.5f + 1e-4f);
    ASSERT_TRUE(RunUntil(5.0, [&] { return Flat(PositionOf(outside)) < kRadius; })) << "never walked back in";
    EXPECT_FALSE(outside.isOutOfMap());

    // Back inside, the map check holds again.
    AgentOf(outside).Warp({0.0f, 0.0f, -(kRadius + 0.9f)});
    Frames(2);
    EXPECT_TRUE(outside.isOutOfMap());
}

TEST_F(BotMoveOrderTest, ABotStandingOnTheFloorsEdgeBeyondTheMeshWalksInUntilItsAgentFindsTheMesh) {
    Bot_move_order& move = MakeBot({0.0f, 0.0f, -11.8f});  // the floor ends at 12, the mesh short of it
    Start();
    Frames(2);
    ASSERT_TRUE(move.isOutOfMap());
    ASSERT_TRUE(RunUntil(6.0, [&] { return Flat(PositionOf(move)) < kRadius; })) << "stood at the edge for good";
    EXPECT_FALSE(move.isOutOfMap());
    EXPECT_TRUE(AgentOf(move).isOnNavMesh());
    EXPECT_NEAR(PositionOf(move).y, 0.0f, 0.1f);
}

TEST_F(BotMoveOrderTest, ABotThrownOntoABlocksTopStepsOffTowardsTheMiddleAndWalksOnTheMeshAgain) {
    engine::SceneObject& block = Object("Block", {5.0f, 0.5f, 0.0f});
    block.AddComponent<engine::BoxCollider>().SetSize({2.0f, 1.0f, 2.0f});
    Bot_move_order& move = MakeBot({5.0f, 1.0f, 0.0f});  // on its top, a unit over the mesh
    Start();
    Seconds(0.5);
    ASSERT_FALSE(AgentOf(move).isOnNavMesh());
    ASSERT_TRUE(RunUntil(6.0, [&] { return AgentOf(move).isOnNavMesh(); })) << "stood on the block for good";
    EXPECT_LT(PositionOf(move).x, 4.0f);
    EXPECT_LT(PositionOf(move).y, 0.2f);
}

// A bot knocked behind a block standing near the floor's edge, on a strip too narrow for the mesh, walks along
// the strip round the block to the nearest mesh at its height, not into the block's back towards the middle;
// out of the arena or inside the walkable radius alike.
struct StripCase {
    const char* name;
    float walkableRadius;
    bool outOfMap;
};
void PrintTo(const StripCase& c, std::ostream* os) {
    *os << c.name;
}

class BotMoveOrderStripTest : public BotMoveOrderTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(BotMoveOrderStripTest, ABotOnAStripTooNarrowForTheMeshWalksRoundTheBlockOntoIt) {
    // The block's back is 1 from the floor's edge at z = -12; the mesh keeps half a unit from both.
    engine::SceneObject& block = Object("Block", {0.0f, 0.75f, -10.0f});
    block.SetLayer(engine::PhysicsLayers::Wall);
    block.AddComponent<engine::BoxCollider>().SetSize({6.0f, 1.5f, 2.0f});
    nav->firstSurface()->Build();
    arena->aiMoveRaduis = GetParam().walkableRadius;
    Bot_move_order& move = MakeBot({0.5f, 0.0f, -11.5f});
    Start();
    Frames(2);
    ASSERT_FALSE(AgentOf(move).isOnNavMesh());
    EXPECT_EQ(move.isOutOfMap(), GetParam().outOfMap);
    ASSERT_TRUE(RunUntil(6.0, [&] { return AgentOf(move).isOnNavMesh(); })) << "pushed into the block for good";
    EXPECT_GT(std::abs(PositionOf(move).x), 3.0f);  // beside the block, not behind it
    EXPECT_FALSE(move.isOutOfMap());
}

INSTANTIATE_TEST_SUITE_P(Strips, BotMoveOrderStripTest,
                         ::testing::Values(StripCase{"OutOfTheArena", kRadius, true},
                                           StripCase{"InsideTheWalkableRadius", 13.0f, false}),
                         [](const ::testing::TestParamInfo<StripCase>& info) { return std::string(info.param.name); });

// Thrown onto a block with a taller one (a door) between it and the middle, a bot steps off the nearest free
// side rather than push into the taller block for good.
TEST_F(BotMoveOrderTest, ABotOnABlocksTopWithATallerOneTowardsTheMiddleStepsOffAside) {
    for (const auto& [name, centre, size] : {std::tuple{"Block", glm::vec3(5.5f, 0.5f, 0.0f), glm::vec3(2, 1, 2)},
                                             std::tuple{"Door", glm::vec3(4.0f, 1.0f, 0.0f), glm::vec3(1, 2, 4)}}) {
        engine::SceneObject& o = Object(name, centre);
        o.SetLayer(engine::PhysicsLayers::Wall);
        o.AddComponent<engine::BoxCollider>().SetSize(size);
    }
    nav->firstSurface()->Build();
    Bot_move_order& move = MakeBot({4.9f, 1.0f, 0.2f});  // on the block's top, against the door
    Start();
    Seconds(0.5);
    ASSERT_FALSE(AgentOf(move).isOnNavMesh());
    ASSERT_TRUE(RunUntil(6.0, [&] { return AgentOf(move).isOnNavMesh(); })) << "pushed into the door for good";
    EXPECT_LT(PositionOf(move).y, 0.2f);
    EXPECT_GT(PositionOf(move).x, 4.5f);  // off the block's side, not over the door
}

TEST_F(BotMoveOrderTest, ABotFallingOutOfTheArenaNeverWalks) {
    Bot_move_order& move = MakeBot({0.0f, 3.0f, -(kRadius + 5.0f)});  // over the water beyond the floor
    Start();
    Frames(2);
    ASSERT_TRUE(move.isOutOfMap());
    Seconds(1.5);
    EXPECT_TRUE(move.isOutOfMap());
    EXPECT_FALSE(AgentOf(move).enabled());
    EXPECT_LT(PositionOf(move).y, 0.0f);
}

// ---- the suicide run ----

TEST_F(BotMoveOrderTest, ASuiciderAtItsLastPointRunsOutAlongTheLineFromTheFloorCentre) {
    Bot_move_order& move = StandingBot();  // 2.9 from the player, whose range is 6
    move.IAmSucider();
    Start();
    Frames(1);
    ASSERT_TRUE(move.onSuicideRun());
    // Floor centre + (1, 0, 1) / sqrt 2 x (radius + 2).
    const float out = (kRadius + 2.0f) / std::sqrt(2.0f);
    EXPECT_NEAR(glm::distance(AgentOf(move).destination(), glm::vec3(out, 0.0f, out)), 0.0f, 1e-4f);
    ASSERT_TRUE(RunUntil(10.0, [&] { return move.isOutOfMap(); }));
    EXPECT_FALSE(AgentOf(move).enabled());
    const glm::vec3 p = PositionOf(move);
    EXPECT_GE(glm::length(p), kRadius + 0.6f);
    EXPECT_NEAR(p.x / p.z, 1.0f, 0.1f);  // on the line out through where it stood

    // It runs on over the floor's edge (12 from the centre along each axis) and falls towards the water.
    ASSERT_TRUE(RunUntil(5.0, [&] { return PositionOf(move).y < -2.0f; })) << "stopped at the rim";
    const glm::vec3 q = PositionOf(move);
    EXPECT_GT(std::min(q.x, q.z), 12.0f);
    EXPECT_NEAR(q.x / q.z, 1.0f, 0.1f);
    EXPECT_FALSE(AgentOf(move).enabled());
}

// Where the floor ends before the out-of-arena radius (here the walkable radius reaches past the floor's side),
// the agent stops at the mesh's edge on its way out; the bot runs on over the edge by itself.
TEST_F(BotMoveOrderTest, ASuiciderRunsOnOverAnEdgeTheMeshEndsBefore) {
    arena->aiMoveRaduis = 12.0f;  // out of the arena at 12.6; the floor's side is 11.5 from the centre along x
    Bot_move_order& move = MakeBot({5.5f, 0.0f, 0.5f}, 1);
    move.IAmSucider();
    Start();
    Frames(1);
    ASSERT_TRUE(move.onSuicideRun());
    ASSERT_TRUE(RunUntil(10.0, [&] { return PositionOf(move).y < -2.0f; })) << "stood at the mesh's edge";
    EXPECT_GT(PositionOf(move).x, 12.0f);  // over the side it ran at
}

struct SuicideCase {
    const char* name;
    bool sucider;
    int hp;
    glm::vec3 position;
    bool child;
    bool runs;
};
void PrintTo(const SuicideCase& c, std::ostream* os) {
    *os << c.name;
}

class BotMoveOrderSuicideTest : public BotMoveOrderTest, public ::testing::WithParamInterface<SuicideCase> {};

TEST_P(BotMoveOrderSuicideTest, TheRunNeedsASuiciderAtOnePointWithinThePlayersRange) {
    const SuicideCase& c = GetParam();
    Bot_move_order& move = MakeBot(c.position, c.hp, c.child);
    if (c.sucider) move.IAmSucider();
    Start();
    if (c.child) {
        move.botScript->childMode = false;
        Frames(1);
    }
    Frames(2);
    EXPECT_EQ(move.onSuicideRun(), c.runs);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, BotMoveOrderSuicideTest,
    ::testing::Values(SuicideCase{"Runs", true, 1, {3.0f, 0.0f, 4.0f}, false, true},
                      SuicideCase{"NotASucider", false, 1, {3.0f, 0.0f, 4.0f}, false, false},
                      SuicideCase{"TwoPointsLeft", true, 2, {3.0f, 0.0f, 4.0f}, false, false},
                      SuicideCase{"PlayerOutOfRange", true, 1, {-3.5f, 0.0f, -2.0f}, false, false},
                      SuicideCase{"AChildIsNeverASucider", true, 1, {3.0f, 0.0f, 4.0f}, true, false}),
    [](const ::testing::TestParamInfo<SuicideCase>& info) { return std::string(info.param.name); });

// The bomb's step towards a throw sends a suicider elsewhere; after the throw its run goes on out of the arena,
// where an ordinary order would leave it standing at that order's point for the rest of the match.
TEST_F(BotMoveOrderTest, AfterAThrowASuiciderRunsOnAndAnyOtherBotGetsANewOrder) {
    Bot_move_order& runner = StandingBot();
    runner.IAmSucider();
    Bot_move_order& walker = MakeBot({-3.0f, 0.0f, -4.0f});
    Start();
    Frames(1);
    ASSERT_TRUE(runner.onSuicideRun());
    runner.MoveToPosition({0.0f, 0.0f, 0.0f});  // the step towards a throw
    runner.GoOnAfterThrow();
    walker.GoOnAfterThrow();
    EXPECT_GT(glm::length(AgentOf(runner).destination()), kRadius + 1.0f);
    EXPECT_EQ(AgentOf(walker).destination(), walker.lastOrder());
    ASSERT_TRUE(RunUntil(10.0, [&] { return runner.isOutOfMap(); })) << "the run stopped inside the arena";
}

TEST_F(BotMoveOrderTest, HealingASuicidersRunCallsItOffWithANewOrderWhenAsked) {
    Bot_move_order& checking = MakeBot({3.0f, 0.0f, 4.0f}, 1);
    Bot_move_order& stubborn = MakeBot({4.0f, 0.0f, 3.0f}, 1);
    checking.suicideCheckHp = true;
    checking.IAmSucider();
    stubborn.IAmSucider();
    Start();
    Frames(1);
    ASSERT_TRUE(checking.onSuicideRun());
    ASSERT_TRUE(stubborn.onSuicideRun());
    const glm::vec3 runTarget = AgentOf(checking).destination();
    const glm::vec3 stubbornTarget = AgentOf(stubborn).destination();
    checking.hps->hp = 2;
    stubborn.hps->hp = 2;
    Frames(1);
    EXPECT_FALSE(checking.onSuicideRun());
    EXPECT_NE(AgentOf(checking).destination(), runTarget);
    EXPECT_EQ(AgentOf(checking).destination(), checking.lastOrder());
    EXPECT_TRUE(stubborn.onSuicideRun());
    EXPECT_EQ(AgentOf(stubborn).destination(), stubbornTarget);
}

// ---- stun and bowling ----

TEST_F(BotMoveOrderTest, AStunSwitchesOnlyItsOwnBotsAgentOffUntilItEnds) {
    Bot_move_order& move = MakeBot({1.0f, 0.0f, -2.0f});
    Bot_move_order& other = MakeBot({-2.0f, 0.0f, 1.0f});
    move.refreshRate = 1.0f;
    Start();
    Frames(2);
    bus->BotStunned(move.main, true);
    EXPECT_FALSE(AgentOf(move).enabled());
    EXPECT_TRUE(AgentOf(other).enabled());
    const glm::vec3 order = move.lastOrder();
    Seconds(2.5);
    EXPECT_EQ(move.lastOrder(), order);  // no orders while stunned
    bus->BotStunned(move.main, false);
    EXPECT_TRUE(AgentOf(move).enabled());
    Seconds(1.5);
    EXPECT_NE(move.lastOrder(), order);
}

TEST_F(BotMoveOrderTest, ABowledBotIsHeldStillForGood) {
    Bot_move_order& move = MakeBot({1.0f, 0.0f, -2.0f});
    Start();
    Seconds(0.5);
    bus->BotStunned(move.main, true);
    bus->BowlBall_Kill(move.main);
    EXPECT_FALSE(AgentOf(move).enabled());
    EXPECT_TRUE(move.rb->isKinematic());
    EXPECT_EQ(move.rb->velocity(), glm::vec3(0.0f));
    bus->BotStunned(move.main, false);  // a stun ending afterwards gives nothing back
    EXPECT_FALSE(AgentOf(move).enabled());
    const glm::vec3 where = PositionOf(move);
    Seconds(6.0);
    EXPECT_LT(glm::distance(PositionOf(move), where), 1e-4f);
    EXPECT_EQ(move.rb->velocity(), glm::vec3(0.0f));
}

// ---- child mode ----

TEST_F(BotMoveOrderTest, AChildWaitsUntilCollectedThenFollowsThePlayer) {
    Bot_move_order& move = MakeBot({-3.0f, 0.0f, -3.0f}, 3, true);
    move.refreshRate = 100.0f;  // only the distance rule re-orders
    Start();
    const glm::vec3 start = PositionOf(move);
    Seconds(3.0);
    EXPECT_FALSE(move.isStarted());
    EXPECT_LT(glm::distance(PositionOf(move), start), 0.05f);

    move.botScript->childMode = false;
    Frames(1);
    ASSERT_TRUE(move.isStarted());
    const float r = Flat(move.lastOrder() - kPlayerPos);
    EXPECT_GE(r, 1.5f);
    EXPECT_LE(r, move.childMaxRangeWalk);

    const glm::vec3 order = move.lastOrder();
    Frames(5);
    EXPECT_EQ(move.lastOrder(), order);  // the player stays: no new order
    const glm::vec3 away{-6.0f, 0.0f, 6.0f};
    player.transform().SetPosition(away);
    Frames(1);
    EXPECT_LE(glm::distance(move.lastOrder(), away), move.childMaxRangeWalk + 1e-4f);
    EXPECT_EQ(AgentOf(move).destination(), move.lastOrder());
    ASSERT_TRUE(RunUntil(10.0, [&] { return glm::distance(PositionOf(move), away) < move.childMaxRangeWalk; }));
}

// ---- the heal search ----

struct HealCase {
    const char* name;
    glm::vec3 first, second;
    int chosen;  // 0: first, 1: second
};
void PrintTo(const HealCase& c, std::ostream* os) {
    *os << c.name;
}

class BotMoveOrderHealTest : public BotMoveOrderTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(BotMoveOrderHealTest, ABotAtItsTriggerWalksToTheNearerRuneAndTheFirstOnATie) {
    const HealCase& c = GetParam();
    Bot_move_order& move = StandingBot();
    engine::SceneObject* runes[] = {&Object("Rune A", kArenaPos + c.first), &Object("Rune B", kArenaPos + c.second)};
    move.healthRunes = {runes[0], runes[1]};
    Start();
    Frames(1);
    ASSERT_TRUE(move.wantsToHeal());
    EXPECT_EQ(move.chosenRune(), runes[c.chosen]);
    EXPECT_EQ(AgentOf(move).destination(), runes[c.chosen]->transform().position());
}

INSTANTIATE_TEST_SUITE_P(Runes, BotMoveOrderHealTest,
                         ::testing::Values(HealCase{"NearerFirst", {2.0f, 0.0f, 1.0f}, {-4.0f, 0.0f, 4.0f}, 0},
                                           HealCase{"NearerSecond", {5.0f, 0.0f, -5.0f}, {0.0f, 0.0f, -3.0f}, 1},
                                           HealCase{"TieGoesToTheFirst", {3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -3.0f}, 0}),
                         [](const ::testing::TestParamInfo<HealCase>& info) { return std::string(info.param.name); });

TEST_F(BotMoveOrderHealTest, AGoneRuneSendsTheBotToTheNextAndHealingEndsTheWalk) {
    Bot_move_order& move = StandingBot();
    engine::SceneObject& near = Object("Near rune", {2.0f, 0.0f, 0.0f});
    engine::SceneObject& far = Object("Far rune", {0.0f, 0.0f, 5.0f});
    move.healthRunes = {&far, &near};
    Start();
    Frames(1);
    ASSERT_EQ(move.chosenRune(), &near);
    near.SetActive(false);  // taken by someone else
    Frames(1);
    EXPECT_EQ(move.chosenRune(), &far);
    EXPECT_EQ(AgentOf(move).destination(), far.transform().position());
    move.hps->hp = 2;
    Frames(1);
    EXPECT_FALSE(move.wantsToHeal());
}

TEST_F(BotMoveOrderHealTest, TheSearchTakesTheHealthRunesOfTheRuneManagersMapAndNoOtherKind) {
    Bot_move_order& move = StandingBot();
    engine::SceneObject& speed = Object("Speed rune", kArenaPos + glm::vec3(1.0f, 0.0f, 0.0f));
    speed.AddComponent<Rune_Speed>();
    engine::SceneObject& health = Object("Health rune", kArenaPos + glm::vec3(0.0f, 0.0f, -4.0f));
    health.AddComponent<Rune_Health>();
    RuneManager& runes = Object("Runes", kArenaPos).AddComponent<RuneManager>();
    runes.runeInPlaces = {{&speed, &speed}, {&health, &health}};
    Start();
    Frames(1);
    ASSERT_TRUE(move.wantsToHeal());
    EXPECT_EQ(move.chosenRune(), &health);
    EXPECT_EQ(move.healthRunes, std::vector<engine::SceneObject*>{&health});
}

TEST_F(BotMoveOrderTest, ABotAboveItsTriggerOrWithoutRunesKeepsToOrdinaryOrders) {
    Bot_move_order& healthy = MakeBot({0.0f, 0.0f, 0.0f}, 2);
    Bot_move_order& lonely = MakeBot({1.0f, 0.0f, 1.0f}, 1);
    engine::SceneObject& rune = Object("Rune", {2.0f, 0.0f, 0.0f});
    for (Bot_move_order* m : {&healthy, &lonely}) m->seekHealChance = 100.0f;
    healthy.healthRunes = {&rune};
    Start();
    Seconds(1.5);
    for (Bot_move_order* m : {&healthy, &lonely}) {
        EXPECT_FALSE(m->wantsToHeal());
        EXPECT_EQ(AgentOf(*m).destination(), m->lastOrder());
    }
}

}  // namespace
