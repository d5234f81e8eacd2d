/*
 * Checks how a NavAgent moves over a navigation surface in an arena with a wall, and how it shares
 * control of its object with a RigidBody. On the mesh the agent holds the body kinematic and moves
 * it; off the mesh or disabled it leaves the body dynamic. The main fixture builds arena and
 * surface before each test, while the second leaves the surface out so that tests can add it late
 * or not at all. Tests set a destination, step the scene and read position, remaining distance and
 * body state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/nav/NavSceneFixture.h"

namespace {

// Start and goal lie on opposite sides of the wall, 12 units apart in a straight line. A longer
// remaining distance therefore means a detour.
constexpr glm::vec3 kStart{0.0f, 0.0f, -6.0f};
constexpr glm::vec3 kGoal{0.0f, 0.0f, 6.0f};

class NavAgentTest : public test::NavSceneFixture {
  protected:
    // The arena comes first so that the surface is built with its geometry in place. The pointer
    // is kept because tests rebuild the surface after hiding the wall.
    void SetUp() override {
        Arena();
        surface = &Surface();
    }
    // Walks the agent to kGoal; true when it arrived within 20 s. `widest` is the largest |x| it reached.
    bool WalkToGoal(engine::NavAgent& agent, float& widest) {
        // Set a destination before calling this: without one the remaining distance is 0 and the
        // walk would count as finished at once.
        widest = 0.0f;
        // The condition also does the measuring: each time it is checked it updates the widest |x|
        // before testing for arrival.
        return RunUntil(20.0, [&] {
            widest = std::max(widest, std::abs(agent.transform().position().x));
            return agent.remainingDistance() <= agent.stoppingDistance();
        });
    }

    engine::NavSurface* surface = nullptr;
};

TEST_F(NavAgentTest, WalksAroundTheWallToItsDestination) {
    engine::NavAgent& agent = Agent(kStart);
    ASSERT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination(kGoal));
    Steps(1);
    EXPECT_GT(agent.remainingDistance(), 15.0f);  // the way round the wall's end
    float widest = 0.0f;
    ASSERT_TRUE(WalkToGoal(agent, widest));
    // The path length alone does not show the route taken, so the walk must also have gone out
    // beyond kGapX.
    EXPECT_GT(widest, kGapX);
    EXPECT_LT(glm::distance(agent.transform().position(), kGoal), agent.stoppingDistance() + 0.15f);
    EXPECT_EQ(agent.destination(), kGoal);
    Steps(2);
    EXPECT_EQ(agent.desiredVelocity(), glm::vec3(0.0f));
}

TEST_F(NavAgentTest, AfterTheWallIsHiddenAndTheSurfaceRebuiltThePathGoesStraightThroughTheGap) {
    engine::NavAgent& agent = Agent(kStart);
    // Hiding the wall does not replace the rebuild: Build runs afterwards, so the new mesh has no
    // wall in it.
    wall->SetActive(false);
    surface->Build();
    agent.SetDestination(kGoal);
    Steps(1);
    // Straight from z = -6 to z = 6 is 12 units, against more than 15 round the wall.
    EXPECT_NEAR(agent.remainingDistance(), 12.0f, 0.3f);
    float widest = 0.0f;
    ASSERT_TRUE(WalkToGoal(agent, widest));
    EXPECT_LT(widest, 0.5f);
}

TEST_F(NavAgentTest, AnAgentUnderWayReplansWhenTheWallFalls) {
    engine::NavAgent& agent = Agent(kStart);
    agent.SetDestination(kGoal);
    Steps(5);
    const float around = agent.remainingDistance();
    wall->SetActive(false);
    // No new SetDestination follows. The agent must notice the rebuilt mesh by itself and shorten
    // the path it is on.
    surface->Build();
    Steps(2);
    EXPECT_LT(agent.remainingDistance(), around - 3.0f);
}

TEST_F(NavAgentTest, HoldsItsBodyKinematicAndFacesWhereItGoes) {
    engine::NavAgent& agent = Agent({8.0f, 0.0f, -6.0f});
    auto* body = agent.object().GetComponent<engine::RigidBody>();
    EXPECT_TRUE(body->isKinematic());
    agent.SetDestination({8.0f, 0.0f, 6.0f});
    Steps(60);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.05f);  // on the floor, no gravity on a held body
    EXPECT_GT(agent.transform().position().z, -3.0f);
    EXPECT_NEAR(agent.transform().forward().z, 1.0f, 0.05f);
}

TEST_F(NavAgentTest, DisabledItLetsThePushCarryTheBodyAndReEnabledInTheAirItJoinsOnLanding) {
    engine::NavAgent& agent = Agent({8.0f, 0.0f, -6.0f});
    auto* body = agent.object().GetComponent<engine::RigidBody>();
    // Disabling the agent gives the body back to physics; a kinematic body would not react to the
    // push below.
    agent.SetEnabled(false);
    EXPECT_FALSE(body->isKinematic());
    body->AddForce({0.0f, 6.0f, 2.0f}, engine::ForceMode::VelocityChange);
    Steps(8);
    // The agent has to be clearly off the floor here, or enabling it again would not test the
    // airborne case.
    ASSERT_GT(agent.transform().position().y, 0.6f);

    agent.SetEnabled(true);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(body->isKinematic());
    // The call reports false as there is no path yet, but the destination is kept. The distance is
    // infinite rather than 0, so code waiting for arrival does not take this for having arrived.
    EXPECT_FALSE(agent.SetDestination({8.0f, 0.0f, 6.0f}));
    EXPECT_EQ(agent.destination(), glm::vec3(8.0f, 0.0f, 6.0f));
    EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(agent.desiredVelocity(), glm::vec3(0.0f));

    ASSERT_TRUE(RunUntil(2.0, [&] { return agent.isOnNavMesh(); }));
    EXPECT_TRUE(body->isKinematic());
    EXPECT_GT(agent.transform().position().z, -6.0f);  // the push carried it
    // The destination was set only once, in the air, so reaching it shows that the stored one is
    // taken up on landing.
    ASSERT_TRUE(RunUntil(10.0, [&] { return agent.remainingDistance() <= agent.stoppingDistance(); }));
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(8.0f, 0.0f, 6.0f)), 0.5f);
}

// An agent standing off the mesh is not placed again and again, but joins as soon as the mesh under it
// appears, though it has not moved: here it stands in the wall's footprint until the wall falls.
TEST_F(NavAgentTest, AnAgentStandingOffTheMeshJoinsOnceTheMeshReachesIt) {
    const glm::vec3 inWall{-3.5f, 0.0f, 0.0f};
    engine::NavAgent& agent = Agent(inWall, false);
    Steps(10);
    ASSERT_FALSE(agent.isOnNavMesh());

    wall->SetActive(false);
    surface->Build();
    Steps(1);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(glm::distance(agent.transform().position(), inWall), 0.3f);
}

TEST_F(NavAgentTest, WarpPutsItAtThePointOnTheMeshOrOffIt) {
    engine::NavAgent& agent = Agent(kStart, false);
    EXPECT_TRUE(agent.Warp({8.0f, 0.0f, 8.0f}));
    EXPECT_EQ(agent.transform().position(), glm::vec3(8.0f, 0.0f, 8.0f));
    // This point is off the mesh, so Warp returns false and the agent leaves the mesh. The next
    // call shows that a warp to a valid point brings it back.
    EXPECT_FALSE(agent.Warp({40.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.Warp({-8.0f, 0.0f, -8.0f}));
}

TEST_F(NavAgentTest, WithNoDestinationNothingRemains) {
    engine::NavAgent& agent = Agent(kStart);
    Steps(3);
    // On the mesh without a destination the distance is 0, and the destination reads as the
    // agent's own position. Off the mesh with a destination it is infinite.
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_EQ(agent.destination(), agent.transform().position());
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
}

}  // namespace

namespace {

// Agents made before any surface exists, as in a scene file that lists them first.
class NavAgentLoadOrderTest : public test::NavSceneFixture {
  protected:
    void SetUp() override {
        // Set before the arena is built so that every line logged from then on is kept, whatever
        // its level. The text is copied because a string_view does not own it.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        Arena();
    }
    // The sink captured this fixture, so it must be replaced before the fixture is destroyed.
    void TearDown() override { engine::Log::SetSink({}); }

    std::vector<std::string> lines;
};

TEST_F(NavAgentLoadOrderTest, AnAgentListedBeforeTheSurfaceJoinsOnTheFirstStepAndFollowsItsDestination) {
    engine::NavAgent& agent = Agent({8.0f, 0.0f, -6.0f});
    EXPECT_FALSE(agent.isOnNavMesh());
    // Given while no surface exists. The agent must remember it and start walking once it has
    // joined.
    agent.SetDestination({8.0f, 0.0f, 6.0f});
    Surface();
    Steps(1);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.object().GetComponent<engine::RigidBody>()->isKinematic());
    // A surface that appears before the first step is in time, so nothing may be logged.
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(RunUntil(10.0, [&] { return agent.remainingDistance() <= agent.stoppingDistance(); }));
}

TEST_F(NavAgentLoadOrderTest, WithNoSurfaceAtAllItWarnsOnceAndStaysDynamic) {
    engine::NavAgent& agent = Agent({8.0f, 0.0f, -6.0f});
    Steps(5);
    // Five steps but one line: the warning is not repeated each step. The check also guards the
    // access to lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no navigation surface"), std::string::npos) << lines[0];
    EXPECT_FALSE(agent.object().GetComponent<engine::RigidBody>()->isKinematic());
}

}  // namespace
