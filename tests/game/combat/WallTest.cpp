/*
 * Knocks down walls in a small arena and checks what they show, when they fall, what dust they
 * leave and how the navigation surface and a walker respond. A test builds the arena from scene
 * JSON and steps it so that the WallManager registers the walls, then damages or kills them
 * through the manager or with a bomb. Results are read from the wall objects, the dust pool and
 * the number of OnRebakeNavMesh events. A wall has to exist before that first step, or the manager
 * ignores it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Bomb.h"
#include "game/combat/Wall.h"
#include "game/combat/WallDeastroyFX_pool.h"
#include "game/combat/WallManager.h"
#include "tests/support/SceneryArena.h"

namespace {

constexpr const char* kFallen = "(fallen)";

// The length of the list sets how many hits are dealt. Its last entry has to be kFallen, since the
// test expects one rebuild request in total.
struct HitCase {
    const char* name;
    bool damagedMaterials;
    int customHP;  // 0: the manager's count
    // What the wall shows after each hit, or kFallen.
    std::vector<std::string> after;
};
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

// Returns a single object without enclosing brackets, so callers can append ", {...}" for more.
// With 1 the result ends in "customHP": 1}}}: two braces close the override, the last one the
// object. With 0 no override is written.
std::string WallJson(int customHP) {
    std::string json = R"({"template": "BreakableWall", "name": "Wall", "position": [0, 0.5, 0])";
    if (customHP > 0)
        json += R"(, "overrides": {":Wall": {"useCustomHP": true, "customHP": )" + std::to_string(customHP) + "}}";
    return json + "}";
}

class WallHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(WallHitTest, EachHitStepsTheMaterialAndTheLastKnocksTheWallDown) {
    const HitCase& c = GetParam();
    test::SceneryArena arena(WallJson(c.customHP));
    // Set before the first step, so the manager already has the switch when its first frame runs.
    arena.Get<WallManager>("Scenery").useDamagedMaterials = c.damagedMaterials;
    arena.Step(0.05);
    engine::SceneObject& wall = arena.Find("Wall");
    for (std::size_t hit = 0; hit < c.after.size(); ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit + 1));
        WallManager::Instance()->DamageWall(&wall);
        if (c.after[hit] == kFallen) {
            EXPECT_FALSE(wall.activeSelf());
        } else {
            EXPECT_TRUE(wall.activeSelf());
            EXPECT_EQ(wall.GetComponent<engine::MeshRenderer>()->material()->name(), c.after[hit]);
        }
    }
    // No step runs between the hits and this count, so the request has to come from inside
    // DamageWall. Hits that leave the wall standing must not ask for one.
    EXPECT_EQ(arena.Count("OnRebakeNavMesh"), 1) << "one rebuild asked for by the fall";
}

// With the usual three hits, two left shows the cracked material and one left the crumbling one.
// Four custom hits leave three after the first, a count with no material of its own, so the wall
// keeps its plain one for that hit.
INSTANTIATE_TEST_SUITE_P(
    Walls, WallHitTest,
    ::testing::Values(
        HitCase{"ThreeHitsWithDamagedMaterials", true, 0, {"WallMaterialCracked", "WallMaterialCrumbling", kFallen}},
        HitCase{"ThreeHitsPlain", false, 0, {"WallMaterial", "WallMaterial", kFallen}},
        HitCase{"CustomOneHit", true, 1, {kFallen}},
        HitCase{"CustomFourHitsNoMaterialForThreeLeft",
                true,
                4,
                {"WallMaterial", "WallMaterialCracked", "WallMaterialCrumbling", kFallen}}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// KillWall fells the wall without touching its count: that stays at 3, the one DamageWall after
// the fall makes it 2, and the second KillWall changes nothing.
TEST(WallTest, AFallenWallTakesFurtherHitsAndKillsWithoutFallingAgain) {
    test::SceneryArena arena(WallJson(0));
    arena.Step(0.05);
    engine::SceneObject& wall = arena.Find("Wall");
    WallManager& manager = *WallManager::Instance();
    manager.KillWall(&wall);
    EXPECT_FALSE(wall.activeSelf());
    manager.DamageWall(&wall);
    manager.KillWall(&wall);
    EXPECT_EQ(arena.Count("OnRebakeNavMesh"), 1);
    EXPECT_EQ(wall.GetComponent<Wall>()->hp(), 2) << "hits after the fall only count down";
}

// Pillar and wall stand 0.8 to either side of the bomb, so the blast reaches both alike. The drop
// from 3 to 2 on the breakable wall proves that it did, which gives the pillar's unchanged 3 its
// meaning.
TEST(WallTest, AnUnbreakableWallIsLeftByBombsButFallsToKillWall) {
    test::SceneryArena arena(R"({"name": "Pillar", "tag": "Wall_unbreakable", "layer": 2, "position": [0.8, 0.5, 0],
        "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Wall"}]},
      {"template": "BreakableWall", "name": "Wall", "position": [-0.8, 0.5, 0]},
      {"template": "Bomb", "name": "Bomb", "position": [0, 0.3, 0]})");
    arena.Step(0.05);
    engine::SceneObject& pillar = arena.Find("Pillar");
    arena.Get<Bomb>("Bomb").Detonate();
    arena.Step(0.5);
    EXPECT_EQ(arena.Get<Wall>("Wall").hp(), 2) << "the blast hit the breakable wall beside it";
    EXPECT_EQ(pillar.GetComponent<Wall>()->hp(), 3);
    WallManager::Instance()->KillWall(&pillar);
    EXPECT_FALSE(pillar.activeSelf());
}

TEST(WallTest, ObjectsNoManagerRegisteredAreIgnored) {
    // A "Wall" without its component and a wall made after the manager's first frame.
    test::SceneryArena arena(R"({"name": "Bare", "tag": "Wall", "layer": 2, "position": [0.8, 0.5, 0],
        "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},
      {"template": "Bomb", "name": "Bomb", "position": [0, 0.3, 0]})");
    arena.Step(0.05);
    // Made after the step above, in which the manager collected its walls. It has the component
    // and tag of a proper wall, so only the late arrival sets it apart.
    engine::SceneObject& late = arena.fixture().assets().GetTemplate("BreakableWall").Instantiate(arena.scene());
    // Mirrors the place of "Bare" on the other side of the bomb, so that the blast covers both.
    late.transform().SetPosition({-0.8f, 0.5f, 0.0f});
    arena.Step(0.05);
    WallManager& manager = *WallManager::Instance();
    manager.DamageWall(&late);
    manager.KillWall(&late);
    manager.DamageWall(nullptr);
    Bomb& bomb = arena.Get<Bomb>("Bomb");
    bomb.Detonate();
    arena.Step(0.5);
    // Without a real explosion the checks below would pass for the wrong reason, as they all
    // expect that nothing changed.
    ASSERT_TRUE(bomb.exploded());
    EXPECT_TRUE(late.activeSelf());
    EXPECT_EQ(late.GetComponent<Wall>()->hp(), 3);
    EXPECT_TRUE(arena.Find("Bare").activeSelf());
    EXPECT_EQ(arena.Count("OnRebakeNavMesh"), 0);
}

TEST(WallTest, TheDustIsInTheWallsMaterialAndItsEffectIsReusedOnceItHasPlayed) {
    test::SceneryArena arena(WallJson(0) +
                             R"(, {"template": "BreakableWall", "name": "Second", "position": [3, 0.5, 0]})");
    arena.Step(0.05);
    WallManager& manager = *WallManager::Instance();
    engine::SceneObject& wall = arena.Find("Wall");
    manager.DamageWall(&wall);  // now cracked
    manager.KillWall(&wall);
    const WallDeastroyFX_pool& pool = *WallDeastroyFX_pool::Instance();
    // The test stops here if no effect was made, since the next line dereferences begin() of the
    // map. With exactly one entry, begin() is the effect in question.
    ASSERT_EQ(pool.madeCount(), 1u);
    const engine::SceneObject* dust = pool.trans.begin()->first;
    EXPECT_TRUE(dust->activeSelf());
    EXPECT_EQ(pool.rends.at(dust)->material()->name(), "WallMaterialCracked");
    EXPECT_NEAR(pool.trans.at(dust)->position().x, 0.0f, 1e-4f);

    arena.Step(3.0);
    EXPECT_FALSE(dust->activeSelf()) << "back in the pool once its particles died out";
    ASSERT_EQ(pool.enemiesQueue.size(), 1u);

    // This wall is undamaged and stands at x = 3, so the reused effect has to change both its
    // material, from cracked to plain, and its place.
    manager.KillWall(&arena.Find("Second"));
    EXPECT_EQ(pool.madeCount(), 1u) << "the queued effect is reused";
    EXPECT_TRUE(dust->activeSelf());
    EXPECT_NEAR(pool.trans.at(dust)->position().x, 3.0f, 1e-4f);
    EXPECT_EQ(pool.rends.at(dust)->material()->name(), "WallMaterial");
}

TEST(WallTest, WallsFallingCloseTogetherAskOnceEachAndGetOneRebuildATenthAfterTheLast) {
    test::SceneryArena arena(WallJson(0) +
                             R"(, {"template": "BreakableWall", "name": "Second", "position": [4, 0.5, 0]})");
    arena.Step(0.5);  // the rebuild after the scene starts is over
    const engine::NavSurface& surface = arena.Get<engine::NavSurface>("Arena");
    const int before = surface.buildCount();
    WallManager::Instance()->KillWall(&arena.Find("Wall"));
    // The second wall falls 0.05 s into the first one's wait. Were the wait not restarted, the
    // rebuild would come about 0.05 s after the last fall and fail the lower bound of 0.1.
    arena.Step(0.05);
    WallManager::Instance()->KillWall(&arena.Find("Second"));
    const double last = arena.scene().time().time;
    double rebuilt = -1.0;
    // Runs on after the first rebuild has been noted, so that a second one would show up in the
    // build count below.
    for (int frame = 0; frame < 60; ++frame) {
        arena.Step(test::kFrame);
        if (rebuilt < 0.0 && surface.buildCount() > before) rebuilt = arena.scene().time().time;
    }
    EXPECT_EQ(arena.Count("OnRebakeNavMesh"), 2);
    EXPECT_EQ(surface.buildCount(), before + 1);
    EXPECT_GE(rebuilt - last, 0.1);
    // The upper bound leaves some room above a tenth, because the rebuild is only noticed at the
    // end of a whole frame.
    EXPECT_LE(rebuilt - last, 0.17);
}

TEST(WallTest, AWalkerWhoseWayAWallBlockedGoesThroughTheGapOnceItFalls) {
    // The wall runs across the whole floor; the walker wants to reach the far side.
    test::SceneryArena arena(
        R"({"template": "BreakableWall", "name": "Wall", "position": [0, 0.5, 0], "scale": [20, 1, 1]},
      {"name": "Walker", "layer": 3, "position": [0, 0, -4], "components": [{"type": "RigidBody"},
        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "NavAgent", "speed": 4}]})");
    arena.Step(0.3);
    engine::NavAgent& walker = arena.Get<engine::NavAgent>("Walker");
    walker.SetDestination({0.0f, 0.0f, 4.0f});
    // At speed 4 two seconds would cover the whole 8 units from z = -4 to 4, so a walker still
    // short of the wall was really held up.
    arena.Step(2.0);
    EXPECT_LT(walker.transform().position().z, -0.5f) << "the wall stands in the way";

    // Three hits use up the default count, so the last one fells the wall.
    for (int hit = 0; hit < 3; ++hit) WallManager::Instance()->DamageWall(&arena.Find("Wall"));
    arena.Step(0.3);
    // The goal was 8 units from the start, so less than 9 left means a nearly straight way.
    // SetDestination is not called again: the agent has to plan anew by itself once the surface is
    // rebuilt.
    EXPECT_LT(walker.remainingDistance(), 9.0f) << "a way through the gap, planned at once";
    arena.Step(2.5);
    EXPECT_GT(walker.transform().position().z, 3.0f);
}

}  // namespace
