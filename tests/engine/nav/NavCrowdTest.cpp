/*
 * Walks agents over a baked arena in fixed time steps and checks where they go, how far they
 * report they still have to go, and what they do when the mesh changes under them or the input is
 * bad. The fixture bakes the arena with its wall; a test then adds agents, sets destinations and
 * drives everything through Update. Remaining distance is the main signal: it is infinite while a
 * destination has no path yet and 0 once the agent has arrived or has nowhere to go. The
 * determinism, capacity and settings tests make their own mesh and crowd.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavQuery.h"
#include "tests/engine/nav/NavTestArena.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestName.h"

namespace engine {
namespace {

using test::NavTestArena;

constexpr float kStep = static_cast<float>(::test::kFrame);
// This point and the next lie on opposite sides of the wall, 10 apart in a straight line, so a
// walk between them has to go round while the wall stands.
const glm::vec3 kSouth{-5.0f, 0.0f, -5.0f};
const glm::vec3 kNorth{-5.0f, 0.0f, 5.0f};

// Leaves height out, so that an agent's place can be compared with a goal given at y = 0 whatever
// height the agent stands at.
float Horizontal(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

class NavCrowdTest : public ::testing::Test {
  protected:
    // The members are constructed first, so the crowd is bound to the mesh while that is still
    // empty. Agents are added only after this build.
    NavCrowdTest() { EXPECT_TRUE(mesh.Build(NavTestArena::Geometry(true))); }

    // On failure the -1 is refused by the crowd's other calls with std::out_of_range, so a test
    // cannot go on quietly with an agent that does not exist.
    int Add(const glm::vec3& at, const NavAgentParams& params = {}) {
        const std::optional<int> id = crowd.AddAgent(at, params);
        EXPECT_TRUE(id.has_value());
        return id.value_or(-1);
    }

    // Runs whole steps only and so may go past the time asked for: 0.05 seconds in steps of 0.02
    // would take three.
    void Step(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) crowd.Update(kStep);
    }

    // Steps until the agent reads a remaining distance of 0; the seconds that took, or infinity.
    float StepUntilArrived(int id, float limit = 20.0f) {
        // Updates before it looks, so a destination set just before is planned by the first step.
        // Infinity on a timeout fails every "less than" check made on the result.
        for (float t = kStep; t < limit; t += kStep) {
            crowd.Update(kStep);
            if (crowd.remainingDistance(id) == 0.0f) return t;
        }
        return std::numeric_limits<float>::infinity();
    }

    // Must stay above the crowd, which is constructed from it and has to be destroyed first.
    NavMesh mesh{NavTestArena::Settings()};
    NavCrowd crowd{mesh};
};

class NavCrowdArrivalTest : public NavCrowdTest, public ::testing::WithParamInterface<float> {};

TEST_P(NavCrowdArrivalTest, AgentWalksThroughTheGapAndStopsWithinItsStoppingDistance) {
    NavAgentParams params;
    params.stoppingDistance = GetParam();
    const int id = Add(kSouth, params);
    ASSERT_TRUE(crowd.SetDestination(id, kNorth));

    float furthestEast = kSouth.x;
    // Starts at infinity so that the loop is entered; 0 would read as already arrived.
    float remaining = std::numeric_limits<float>::infinity();
    for (float t = 0.0f; t < 20.0f && remaining != 0.0f; t += kStep) {
        crowd.Update(kStep);
        furthestEast = std::max(furthestEast, crowd.position(id).x);
        remaining = crowd.remainingDistance(id);
    }
    EXPECT_EQ(remaining, 0.0f);
    // Start and goal both have x = -5, so passing x = 5 shows that the agent took the way round
    // the wall's end.
    EXPECT_GT(furthestEast, 5.0f);
    EXPECT_EQ(crowd.desiredVelocity(id), glm::vec3(0.0f));

    Step(1.0f);  // let it come to rest
    EXPECT_LT(glm::length(crowd.velocity(id)), 0.01f);
    EXPECT_EQ(crowd.remainingDistance(id), 0.0f);
    // With a stopping distance of 1.5 the agent must rest between 0.3 and 1.6 from the goal. With
    // 0 it must rest within 0.1, and there is no lower bound.
    const float gap = Horizontal(crowd.position(id), kNorth);
    EXPECT_LE(gap, GetParam() + 0.1f);
    if (GetParam() > 0.0f) {
        EXPECT_GT(gap, 0.3f) << "walked on past its stopping distance";
    }
}

// GoogleTest allows no dot in a test name, so a value such as 1.5 cannot be used as it stands.
INSTANTIATE_TEST_SUITE_P(StoppingDistances, NavCrowdArrivalTest, ::testing::Values(0.0f, 1.5f),
                         [](const auto& i) { return "stopping_" + ::test::NumberName(i.param); });

TEST_F(NavCrowdTest, RemainingDistanceIsUnknownUntilPlannedThenFollowsThePath) {
    const int id = Add(kSouth);
    EXPECT_EQ(crowd.remainingDistance(id), 0.0f);  // nowhere to go yet
    crowd.SetDestination(id, kNorth);
    // Setting the destination does not plan the path at once: until the next Update the distance
    // is unknown and reads as infinite.
    EXPECT_TRUE(std::isinf(crowd.remainingDistance(id)));

    // Measured along the way around the wall (the straight line is 10), never shorter than the best path.
    const NavQuery query(mesh);
    // The shortest path is worked out afresh from where the agent stands at each call. If it were
    // 20, the reported distance would have to lie between 19.9 and 23.
    const auto expectAlongThePath = [&] {
        const float shortest = query.FindPath(crowd.position(id), kNorth, {1, 1, 1})->Length();
        EXPECT_GE(crowd.remainingDistance(id), shortest - 0.1f);
        EXPECT_LE(crowd.remainingDistance(id), shortest * 1.15f);
    };
    crowd.Update(kStep);
    expectAlongThePath();
    const float first = crowd.remainingDistance(id);
    Step(1.0f);
    expectAlongThePath();
    EXPECT_LT(crowd.remainingDistance(id), first - 1.5f);
}

TEST_F(NavCrowdTest, AskingForTheSameDestinationAgainKeepsItsProgress) {
    const int id = Add(kSouth);
    crowd.SetDestination(id, kNorth);
    Step(1.0f);
    const float remaining = crowd.remainingDistance(id);
    // No Update comes between the two readings, so they can be compared exactly. A request that
    // started over would read as infinite.
    EXPECT_TRUE(crowd.SetDestination(id, kNorth));
    EXPECT_EQ(crowd.remainingDistance(id), remaining);
}

TEST_F(NavCrowdTest, DestinationReadsBackAsAskedAndAnOffMeshOneLeadsToTheNearestMeshPoint) {
    const int id = Add(kSouth);
    const glm::vec3 beyondTheEdge{-5.0f, 0.0f, 12.0f};
    // Before anything is asked for, the destination reads as the place where the agent was added.
    EXPECT_EQ(crowd.destination(id), kSouth);
    ASSERT_TRUE(crowd.SetDestination(id, beyondTheEdge));
    // The point is given back as asked, not moved to the mesh, and stays so after arrival.
    EXPECT_EQ(crowd.destination(id), beyondTheEdge);

    // The mesh ends 0.5 inside the floor's edge at z = 10.
    EXPECT_LT(StepUntilArrived(id), 20.0f);
    EXPECT_EQ(crowd.destination(id), beyondTheEdge);
    EXPECT_LT(Horizontal(crowd.position(id), {-5.0f, 0.0f, 9.5f}), 0.1f);
}

// Ten units up is too far from the floor for Warp to find the mesh, while the 0.2 of the next
// point is near enough.
const glm::vec3 kInTheAir{0.0f, 10.0f, -5.0f};
const glm::vec3 kBackOnTheFloor{0.0f, 0.2f, -5.0f};

// Three agents cannot all stand on one point, so each has to count as arrived while the others
// hold it some way off; 1.5 bounds how far.
TEST_F(NavCrowdTest, AgentsSentToOneSpotAllArriveAroundIt) {
    const glm::vec3 spot{-3.0f, 0.0f, -3.0f};
    std::vector<int> ids;
    for (const glm::vec3& start : {glm::vec3{-8, 0, -8}, glm::vec3{2, 0, -8}, glm::vec3{-8, 0, -1.5f}}) {
        ids.push_back(Add(start));
        crowd.SetDestination(ids.back(), spot);
    }
    Step(8.0f);
    for (const int id : ids) {
        EXPECT_EQ(crowd.remainingDistance(id), 0.0f) << "agent " << id;
        EXPECT_LT(Horizontal(crowd.position(id), spot), 1.5f) << "agent " << id;
    }
}

// Twelve standing agents 1.2 apart, and a walker whose way runs through their middle row.
TEST_F(NavCrowdTest, AWalkerCrossesAPackedCrowdWithoutWalkingThroughAnyone) {
    std::vector<int> standing;
    // The rows stand at z = -6.2, -5.0 and -3.8 and the columns at x = -4.8, -3.6, -2.4 and -1.2.
    // The walker goes along z = -5, straight at the middle row. Agents of radius 0.5 placed 1.2
    // apart leave gaps of only 0.2, so the others have to give way.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            standing.push_back(
                Add({-4.8f + 1.2f * static_cast<float>(column), 0.0f, -6.2f + 1.2f * static_cast<float>(row)}));
    const int walker = Add({-9.0f, 0.0f, -5.0f});
    ASSERT_TRUE(crowd.SetDestination(walker, {4.0f, 0.0f, -5.0f}));
    // The smallest distance to any standing agent over the whole walk, sampled after each step; a
    // check at the end alone would miss a brief overlap.
    float nearest = std::numeric_limits<float>::infinity();
    for (float t = 0.0f; t < 20.0f && crowd.remainingDistance(walker) != 0.0f; t += kStep) {
        crowd.Update(kStep);
        for (const int id : standing)
            nearest = std::min(nearest, Horizontal(crowd.position(walker), crowd.position(id)));
    }
    EXPECT_EQ(crowd.remainingDistance(walker), 0.0f);
    EXPECT_GT(nearest, 0.9f) << "two radii of 0.5 apart at the least, less what one step leaves";
}

// An agent that stood among others, put alone on a line with one coming at it head-on.
TEST_F(NavCrowdTest, OnceItsCrowdIsGoneAnAgentSidestepsAnOncomingOneFromAsFarAsEver) {
    const glm::vec3 start{-5.0f, 0.0f, -5.0f}, end{3.0f, 0.0f, -5.0f};
    const int agent = Add({-5.0f, 0.0f, -8.0f});
    std::vector<int> around;
    for (const glm::vec3& offset : {glm::vec3{1.0f, 0, 0}, glm::vec3{-1.0f, 0, 0.3f}, glm::vec3{0, 0, 1.1f}})
        around.push_back(Add(crowd.position(agent) + offset));
    // The agent has to be stepped while its neighbours are close, or there would be no crowding
    // whose after-effects could show later.
    Step(0.5f);
    for (const int id : around) crowd.RemoveAgent(id);
    ASSERT_TRUE(crowd.Warp(agent, start));
    const int oncoming = Add(end);
    ASSERT_TRUE(crowd.SetDestination(agent, end));
    ASSERT_TRUE(crowd.SetDestination(oncoming, start));
    float aside = 0.0f;
    // The two start 8 apart and the loop ends once they are within 3. The offset kept is the one
    // from the last step, so it tells whether sidestepping had begun by then.
    for (float t = 0.0f; t < 5.0f && Horizontal(crowd.position(agent), crowd.position(oncoming)) > 3.0f; t += kStep) {
        crowd.Update(kStep);
        aside = std::abs(crowd.position(agent).z - start.z);
    }
    EXPECT_GT(aside, 0.1f) << "the agents steered apart only once close";
}

TEST_F(NavCrowdTest, WarpedAwayAgentKeepsItsDestinationAndFollowsItOnceBackOnTheMesh) {
    const int id = Add(kSouth);
    crowd.SetDestination(id, kNorth);
    ASSERT_LT(StepUntilArrived(id), 15.0f);

    // False means that no mesh was found there, yet the agent is moved all the same, as the
    // position below shows.
    EXPECT_FALSE(crowd.Warp(id, kInTheAir));
    EXPECT_FALSE(crowd.isOnNavMesh(id));
    Step(1.0f);
    // Off the mesh an agent is not stepped at all: a second of updates neither drops it nor moves
    // it on.
    EXPECT_EQ(crowd.position(id), kInTheAir);
    EXPECT_EQ(crowd.desiredVelocity(id), glm::vec3(0.0f));
    EXPECT_TRUE(std::isinf(crowd.remainingDistance(id)));
    EXPECT_EQ(crowd.destination(id), kNorth);

    // This spot is south of the wall while the kept destination is north of it, so the agent has
    // to walk again without being asked.
    EXPECT_TRUE(crowd.Warp(id, kBackOnTheFloor));
    EXPECT_TRUE(crowd.isOnNavMesh(id));
    EXPECT_LT(StepUntilArrived(id), 15.0f);
    EXPECT_LT(Horizontal(crowd.position(id), kNorth), 0.1f);
}

TEST_F(NavCrowdTest, DestinationAskedForOffTheMeshIsFollowedOnceBackOnIt) {
    const int id = Add(kSouth);
    EXPECT_FALSE(crowd.Warp(id, kInTheAir));
    const glm::vec3 east{7.0f, 0.0f, -5.0f};
    EXPECT_FALSE(crowd.SetDestination(id, east));  // kept until it can be planned
    EXPECT_EQ(crowd.destination(id), east);
    Step(0.5f);
    EXPECT_EQ(crowd.position(id), kInTheAir);

    // SetDestination is not called again: the request refused above is the one that now gets
    // planned.
    EXPECT_TRUE(crowd.Warp(id, kBackOnTheFloor));
    EXPECT_LT(StepUntilArrived(id), 10.0f);
    EXPECT_LT(Horizontal(crowd.position(id), east), 0.1f);
}

TEST_F(NavCrowdTest, AfterATileRebuildAgentsPlanAgainOnTheNewTiles) {
    const int walker = Add(kSouth);
    const int idler = Add({-3.0f, 0.0f, -3.0f});
    crowd.SetDestination(walker, kNorth);
    Step(0.5f);

    // Rebuilding replaces the tiles, so polygons that agents and their paths referred to are gone.
    // The single Update that follows has to bind the agents to the new ones and plan again.
    ASSERT_TRUE(mesh.RebuildTiles(NavTestArena::Geometry(false), NavTestArena::WallBounds()));
    crowd.Update(kStep);
    // The way through where the wall stood is open: the walker now heads straight for its goal.
    EXPECT_NEAR(crowd.remainingDistance(walker), glm::distance(crowd.position(walker), kNorth), 0.3f);

    // The idler stood on a rebuilt tile; it is bound to the new polygons and can set off from there.
    EXPECT_TRUE(crowd.isOnNavMesh(idler));
    ASSERT_TRUE(crowd.SetDestination(idler, {-3.0f, 0.0f, 3.0f}));
    crowd.Update(kStep);
    // From z = -3 to z = 3 is 6 in a straight line, through the place of the former wall.
    EXPECT_NEAR(crowd.remainingDistance(idler), 6.0f, 0.3f);
    EXPECT_LT(StepUntilArrived(idler), 4.0f);
    EXPECT_LT(StepUntilArrived(walker), 4.0f);
}

TEST_F(NavCrowdTest, AfterATileRebuildAgentsWhereTheMeshWentMoveToItsEdgeOrOffIt) {
    // Two idle agents north of the wall; crates land on them. The small crate leaves mesh within reach of
    // its agent, which is put on its edge; the large one leaves none, so its agent is off the mesh.
    const glm::vec3 nearSpot{-5.0f, 0.0f, 5.0f}, farSpot{0.0f, 0.0f, 5.0f};
    const int near = Add(nearSpot);
    const int far = Add(farSpot);
    // With the agent radius of 0.5 the small crate pushes the mesh back 0.3 + 0.5 = 0.8 from its
    // centre; the large one below pushes it back 2.5, too far for its agent to be put back.
    const NavBounds smallCrate = NavBounds::Around(nearSpot + glm::vec3(0, 0.5f, 0), {0.3f, 0.5f, 0.3f});
    const NavBounds largeCrate = NavBounds::Around(farSpot + glm::vec3(0, 0.5f, 0), {2.0f, 0.5f, 2.0f});
    NavGeometry geometry = NavTestArena::Geometry(true);
    geometry.AddBox(smallCrate, NavArea::NotWalkable);
    geometry.AddBox(largeCrate, NavArea::NotWalkable);
    // Both crates are already in the geometry at the first rebuild, so a tile touched by both
    // comes out the same in either call.
    ASSERT_TRUE(mesh.RebuildTiles(geometry, smallCrate));
    ASSERT_TRUE(mesh.RebuildTiles(geometry, largeCrate));

    crowd.Update(kStep);
    EXPECT_TRUE(crowd.isOnNavMesh(near));
    EXPECT_GT(Horizontal(crowd.position(near), nearSpot), 0.7f);  // crate half width plus radius, less slack
    EXPECT_FALSE(crowd.isOnNavMesh(far));
}

TEST(NavCrowdDeterminismTest, SameInputsGiveBitIdenticalMotion) {
    // Makes its own mesh and crowd on each call, so nothing carries over from the first run to the
    // second.
    const auto run = [] {
        NavMesh mesh(NavTestArena::Settings());
        mesh.Build(NavTestArena::Geometry(true));
        NavCrowd crowd(mesh);
        std::vector<int> ids;
        for (int i = 0; i < 8; ++i) {
            // The starts run from x = -8 to x = 6 and each goal mirrors x, so the eight paths
            // cross and the agents have to avoid one another.
            const float x = -8.0f + 2.0f * static_cast<float>(i);
            ids.push_back(*crowd.AddAgent({x, 0.0f, -6.0f}, {}));
            crowd.SetDestination(ids.back(), {-x, 0.0f, 6.0f});
        }
        std::vector<glm::vec3> trace;
        for (int step = 0; step < 600; ++step) {
            crowd.Update(kStep);
            for (const int id : ids) trace.push_back(crowd.position(id));
        }
        return trace;
    };
    // Compares all 600 x 8 = 4800 positions exactly. With a tolerance, a small difference in the
    // order of work could slip through.
    EXPECT_EQ(run(), run());
}

TEST_F(NavCrowdTest, UnknownIdsAreRefused) {
    const int id = Add(kSouth);
    // The id was valid until now. The checks cover a removed id, a negative one and one that was
    // never handed out.
    crowd.RemoveAgent(id);
    EXPECT_THROW(crowd.position(id), std::out_of_range);
    EXPECT_THROW(crowd.SetDestination(-1, kNorth), std::out_of_range);
    EXPECT_THROW(crowd.Warp(1000, kNorth), std::out_of_range);
    EXPECT_EQ(crowd.agentCount(), 0);
}

TEST(NavCrowdCapacityTest, FullCrowdAddsNothingAndSaysSo) {
    NavMesh mesh(NavTestArena::Settings());
    mesh.Build(NavTestArena::Geometry(false));
    NavCrowdSettings settings;
    settings.maxAgents = 2;
    NavCrowd crowd(mesh, settings);
    EXPECT_TRUE(crowd.AddAgent(kSouth, {}).has_value());
    EXPECT_TRUE(crowd.AddAgent(kNorth, {}).has_value());

    ::test::Log().ExpectError("all 2 agent slots are in use");
    // Opened after the two agents that fit, so that just the refusal is counted.
    const ::test::LogSince since(LogLevel::Error);
    EXPECT_FALSE(crowd.AddAgent(kSouth, {}).has_value());
    const std::vector<std::string> errors = since.lines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("all 2 agent slots are in use"), std::string::npos) << errors[0];
}

TEST(NavCrowdSettingsTest, BadSettingsAreRefusedByName) {
    // Not built, as the constructor refuses the settings before any tile is needed.
    NavMesh mesh(NavTestArena::Settings());
    NavCrowdSettings settings;
    settings.placementHalfExtents.y = 0.0f;
    // Caught by hand and not with EXPECT_THROW, because the message has to name the setting at
    // fault.
    try {
        NavCrowd crowd(mesh, settings);
        FAIL() << "bad settings were accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("NavCrowdSettings.placementHalfExtents"), std::string::npos)
            << error.what();
    }
}

// Spoils one field of otherwise default parameters, so that the exception can only be about that
// field.
struct ParamsCase {
    const char* field;
    std::function<void(NavAgentParams&)> spoil;
};
void PrintTo(const ParamsCase& c, std::ostream* os) {
    *os << c.field;
}

class NavCrowdParamsTest : public NavCrowdTest, public ::testing::WithParamInterface<ParamsCase> {};

TEST_P(NavCrowdParamsTest, BadParamsAreRefusedByName) {
    NavAgentParams params;
    GetParam().spoil(params);
    const std::string field = std::string("NavAgentParams.") + GetParam().field;
    try {
        crowd.AddAgent(kSouth, params);
        FAIL() << "bad params were accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(field), std::string::npos) << error.what();
    }
    // A refused agent must not take up a slot.
    EXPECT_EQ(crowd.agentCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavCrowdParamsTest,
    ::testing::Values(ParamsCase{"radius", [](NavAgentParams& p) { p.radius = 0.0f; }},
                      ParamsCase{"radius", [](NavAgentParams& p) { p.radius = 2.0f; }},  // crowd max is 1
                      ParamsCase{"height", [](NavAgentParams& p) { p.height = 0.0f; }},
                      ParamsCase{"speed", [](NavAgentParams& p) { p.speed = -1.0f; }},
                      ParamsCase{"acceleration", [](NavAgentParams& p) { p.acceleration = -1.0f; }},
                      ParamsCase{"stoppingDistance", [](NavAgentParams& p) { p.stoppingDistance = -0.5f; }}),
    [](const ::testing::TestParamInfo<ParamsCase>& info) {
        // The index keeps the names distinct, as GoogleTest requires: radius appears twice and
        // becomes radius0 and radius1.
        return std::string(info.param.field) + std::to_string(info.index);
    });

}  // namespace
}  // namespace engine
