/*
 * Explosive barrels are hit through ExplosivesManager, and the tests follow what their blasts
 * reach: other barrels, bots, children and the player. Scenes are assembled as JSON text by two
 * helpers, then stepped so that the blasts can gather and apply their targets over time. Results
 * are read from object state and from the event lines recorded by the arena. Settings such as
 * customHP and damageChilds are written before the first step, ahead of any hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/bots/ChildModeCondition.h"
#include "game/combat/Explosive.h"
#include "game/combat/ExplosiveCollider.h"
#include "game/combat/ExplosivesManager.h"
#include "game/core/EventManager.h"
#include "tests/support/SceneryArena.h"

namespace {

using test::SceneryArena;

// The result is one JSON object without a trailing comma, so callers join several with ","
// themselves.
std::string Barrel(const std::string& name, float x, float z) {
    return R"({"template": "ExplosiveBarrel", "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " +
           std::to_string(z) + "]}";
}
// The body is kinematic, so a push cannot move the fighter out of place. Its Hitpoints component
// refers back to its own object by name, so names must be unique within a scene.
std::string Fighter(const std::string& name, const std::string& tag, float x, float z) {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "layer": 3, "position": [)" + std::to_string(x) +
           ", 0.5, " + std::to_string(z) + R"(], "components": [{"type": "RigidBody", "isKinematic": true},
      {"type": "SphereCollider", "radius": 0.4}, {"type": "Hitpoints", "main": "@root/)" +
           name + R"(", "hp": 5}]})";
}

// A row of three barrels 2 apart, a bot beside the last one and the player's stickman far away.
class BarrelChainTest : public ::testing::Test {
  protected:
    // The bot at x = 5 is 1 away from the barrel at x = 4 but 3 away from the one at x = 2, which
    // keeps it out of the second blast.
    BarrelChainTest()
        : arena(Barrel("Barrel 1", 0, 3) + "," + Barrel("Barrel 2", 2, 3) + "," + Barrel("Barrel 3", 4, 3) + "," +
                Fighter("Bot", "Bot", 5, 3)) {
        arena.Step(0.05);
    }

    // Steps frame by frame for `seconds` and returns the frames on which each barrel went off (hid).
    std::vector<int> ExplodeFrames(double seconds) {
        // A value of -1 means that the barrel has not gone off, which the tests also use to prove
        // that a chain stopped.
        std::vector<int> frames(3, -1);
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            arena.Step(test::kFrame);
            // Only the first hidden frame is kept, since a barrel that went off stays hidden in
            // later frames.
            for (int i = 0; i < 3; ++i)
                if (frames[i] < 0 && !barrel(i).activeSelf()) frames[i] = frame;
        }
        return frames;
    }
    // The index starts at zero and the names at one: barrel(0) is "Barrel 1".
    engine::SceneObject& barrel(int i) { return arena.Find("Barrel " + std::to_string(i + 1)); }

    SceneryArena arena;
};

TEST_F(BarrelChainTest, OneHitSetsOffTheRowEachBarrelOnceInOrderOfDistance) {
    ExplosivesManager::Instance()->DamageExplosive(&barrel(0));
    const std::vector<int> frames = ExplodeFrames(1.5);
    ASSERT_GE(frames[0], 0);
    EXPECT_GT(frames[1], frames[0]);
    EXPECT_GT(frames[2], frames[1]);
    // At 60 frames a second, 6 frames are 0.1 seconds. One frame of slack allows for where the
    // delay falls between frames.
    EXPECT_NEAR(frames[1] - frames[0], 6, 1) << "each blast lands its check time after the one before";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("barrel " + std::to_string(i + 1));
        EXPECT_EQ(barrel(i).GetComponent<Explosive>()->hp(), 0) << "set off once; its own blast never hit it";
        EXPECT_TRUE(barrel(i).FindPath("Explosion") == nullptr) << "its explosion left it";
    }
    // The bot stands only in the last barrel's reach: hit once, in the player's name.
    EXPECT_EQ(arena.Count("OnDamageTarget(" + SceneryArena::Label(arena.Find("Bot")) + ", 1, " +
                          SceneryArena::Label(arena.Find("Player")) + ")"),
              1);
    // The open-ended text matches damage to anyone, so together with the count above it shows that
    // nobody but the bot was hurt.
    EXPECT_EQ(arena.Count("OnDamageTarget("), 1);
}

TEST_F(BarrelChainTest, AfterGameOverTheBarrelsStillGoOffButHurtNobody) {
    // The match ends before the hit, so the first barrel's whole blast takes place after game
    // over.
    arena.Get<EventManager>("Managers").GameOver();
    ExplosivesManager::Instance()->DamageExplosive(&barrel(0));
    const std::vector<int> frames = ExplodeFrames(1.0);
    EXPECT_GE(frames[0], 0);
    EXPECT_EQ(frames[1], -1) << "the first blast applied nothing, so the chain stops";
    EXPECT_EQ(arena.Count("OnDamageTarget("), 0);
    EXPECT_EQ(arena.Count("OnPushTarget("), 0);
}

struct HitsCase {
    const char* name;
    int customHP;
    int hitsToGoOff;
};
// GoogleTest finds this by its name and argument type, and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const HitsCase& c, std::ostream* os) {
    *os << c.name;
}

class BarrelHitsTest : public ::testing::TestWithParam<HitsCase> {};

TEST_P(BarrelHitsTest, ABarrelGoesOffAtTheHitThatTakesItsLast) {
    SceneryArena arena(Barrel("Barrel", 0, 3));
    arena.Get<Explosive>("Barrel").customHP = GetParam().customHP;
    arena.Step(0.05);
    engine::SceneObject& blast = arena.Find("Barrel/Blast");
    // With two hits, the blast must be hidden before hit 1 and before hit 2, and show right after
    // the second without any step in between.
    for (int hit = 1; hit <= GetParam().hitsToGoOff; ++hit) {
        EXPECT_FALSE(blast.activeSelf()) << "before hit " << hit;
        ExplosivesManager::Instance()->DamageExplosive(&arena.Find("Barrel"));
    }
    EXPECT_TRUE(blast.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Barrels, BarrelHitsTest,
                         ::testing::Values(HitsCase{"OneHit", 1, 1}, HitsCase{"TwoHits", 2, 2}),
                         [](const ::testing::TestParamInfo<HitsCase>& info) { return std::string(info.param.name); });

TEST(BarrelBlastTest, ChildrenAreSparedUnlessAskedThePlayerIsPushedButNotHurt) {
    // A new arena is built for either setting, so events and exploded barrels do not carry over.
    for (const bool damageChilds : {false, true}) {
        SCOPED_TRACE(damageChilds ? "damageChilds" : "children spared");
        SceneryArena arena(Barrel("Barrel", 0, 0) + "," + Fighter("Child", "Bot", 1.2f, 0) + "," +
                           Fighter("Bot", "Bot", -1.2f, 0));
        // All three targets stand 1.2 from the barrel on different sides, so distance cannot
        // explain a difference in how they are treated.
        arena.Find("Player").transform().SetPosition({0.0f, 0.5f, 1.2f});
        // Child and Bot carry the same tag. Being in this list is what sets the child apart.
        arena.Get<ChildModeCondition>("Managers").childsInScene.push_back(&arena.Find("Child"));
        arena.Get<ExplosiveCollider>("Barrel/Blast").damageChilds = damageChilds;
        arena.Step(0.05);
        ExplosivesManager::Instance()->DamageExplosive(&arena.Find("Barrel"));
        arena.Step(0.5);
        // The label is not followed by a closing bracket, so the line matches whatever damage and
        // source come after it.
        EXPECT_EQ(arena.Count("OnDamageTarget(" + SceneryArena::Label(arena.Find("Child"))), damageChilds ? 1 : 0);
        EXPECT_EQ(arena.Count("OnDamageTarget(" + SceneryArena::Label(arena.Find("Bot"))), 1);
        EXPECT_EQ(arena.Count("OnDamageTarget(" + SceneryArena::Label(arena.Find("Player"))), 0);
        EXPECT_EQ(arena.Count("OnPushTarget(" + SceneryArena::Label(arena.Find("Player"))), 1);
    }
}

TEST(BarrelBlastTest, AnUnregisteredBarrelInTheBlastIsSkipped) {
    // The crate has the tag and a collider but no Explosive component. Its near face is at x =
    // 0.7, well inside the reach of the blast.
    SceneryArena arena(Barrel("Barrel", 0, 0) + R"(, {"name": "Crate", "tag": "Explosive", "layer": 2,
        "position": [1.2, 0.5, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})");
    arena.Step(0.05);
    ExplosivesManager::Instance()->DamageExplosive(&arena.Find("Barrel"));
    arena.Step(0.5);
    EXPECT_FALSE(arena.Find("Barrel").activeSelf());
    // Without this check the crate could pass simply by being out of reach. It must have been
    // found and then left alone.
    EXPECT_EQ(arena.Get<ExplosiveCollider>("Barrel/Blast").explosiveTouched.size(), 1u) << "the crate was gathered";
    EXPECT_TRUE(arena.Find("Crate").activeSelf());
}

}  // namespace
