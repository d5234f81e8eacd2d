/*
 * Checks what a bomb's blast does from Detonate() to the damage. Detonating switches on a trigger
 * volume, which gathers the fighters and walls it touches until its check time has passed; then
 * those still inside are damaged or pushed through the bus and the bomb counts as exploded. The
 * tests place fighters by hand, run steps or frames, and count the recorded events. The ordinary
 * blast, the boss's and the four-way one are covered, the last two with volumes built inside their
 * tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/Bomb4ways_col.h"
#include "game/combat/Bomb_4ways_colliders.h"
#include "game/combat/Bomb_boss_expl_collider.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

class BlastTest : public test::CombatFixture {
  protected:
    void SetUp() override {
        recorder->Listen(bus->OnDamageTarget);
        recorder->Listen(bus->OnPushTarget);
        // Ten units away, out of the blast's reach, so that the owner gets no events unless a test
        // moves it closer.
        owner = &Fighter("Owner", "Player", {0, 0.5f, 10});
        bomb = &MakeBomb({0, 0.5f, 0});
        bomb->bombOwner = owner;
        Frames(1);
    }
    // The name alone isn't enough to tell fighters apart, so the object's id is part of the
    // searched prefix.
    long Damages(const engine::SceneObject& target) const {
        return CountPrefix("OnDamageTarget(" + target.name() + "#" + std::to_string(target.id()));
    }

    engine::SceneObject* owner = nullptr;
    Bomb* bomb = nullptr;
};

TEST_F(BlastTest, AFighterStandingInTheBlastIsDamagedOnceAndTheBombExplodes) {
    engine::SceneObject& bot = Fighter("Bot", "Bot", {1, 0.5f, 0});
    bomb->damage = 2;
    bomb->Detonate();
    Seconds(1.0);
    EXPECT_EQ(Damages(bot), 1);
    // Fighters start with 3 hit points, so a single hit of 2 leaves 1. A second hit would show
    // here as well as in the count.
    EXPECT_EQ(bot.GetComponent<Hitpoints>()->hp, 1);
    EXPECT_TRUE(bomb->exploded());
    EXPECT_FALSE(bomb->exlpodeColider->object().activeSelf());
}

TEST_F(BlastTest, TheBlastLandsOnTheFirstFrameAfterTheCheckTime) {
    engine::SceneObject& bot = Fighter("Bot", "Bot", {1, 0.5f, 0});
    bomb->Detonate();
    // The damage must fall in the sixth or seventh frame: nothing may happen while the volume is
    // still gathering.
    Frames(5);
    EXPECT_EQ(Damages(bot), 0);
    Frames(2);
    EXPECT_EQ(Damages(bot), 1);
}

TEST_F(BlastTest, AFighterThatWalksOutBeforeTheCheckTimeIsNotDamaged) {
    engine::SceneObject& bot = Fighter("Bot", "Bot", {1, 0.5f, 0});
    bomb->Detonate();
    // Two physics steps are enough for the volume to gather the bot, so it has to be dropped again
    // when it leaves.
    Steps(2);
    bot.transform().SetPosition({8, 0.5f, 0});
    Seconds(0.5);
    EXPECT_EQ(Damages(bot), 0);
    EXPECT_TRUE(bomb->exploded());
}

TEST_F(BlastTest, AfterGameOverTheBlastStillExplodesButHitsNothing) {
    engine::SceneObject& bot = Fighter("Bot", "Bot", {1, 0.5f, 0});
    bus->GameOver();
    bomb->Detonate();
    Seconds(0.5);
    EXPECT_EQ(Damages(bot), 0);
    EXPECT_EQ(CountPrefix("OnPushTarget("), 0);
    EXPECT_TRUE(bomb->exploded());
}

TEST_F(BlastTest, TheOwnerIsSparedButPushedTheBossIsDamagedButNotPushedHatsGetTwiceThePower) {
    // Brings the owner into the blast, where being spared is a matter of ownership and not of
    // distance.
    owner->transform().SetPosition({0, 0.5f, 1});
    engine::SceneObject& boss = Fighter("Boss", "BOSS", {-1, 0.5f, 0});
    engine::SceneObject& hat = Object("Hat", {0, 0.5f, -1});
    hat.SetTag("Hats");
    hat.AddComponent<engine::RigidBody>().SetUseGravity(false);
    hat.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    engine::SceneObject& wall = Object("Wall", {0, 0.5f, -1.5f});
    wall.SetTag("Wall");
    // The box spans z from -2 to -1 and so reaches into the blast. It is listed as a touched wall.
    wall.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    bomb->pushPower = 100;
    bomb->Detonate();
    Seconds(0.5);
    EXPECT_EQ(Damages(*owner), 0);
    EXPECT_EQ(CountPrefix("OnPushTarget(Owner#"), 1);
    EXPECT_EQ(Damages(boss), 1);
    EXPECT_EQ(CountPrefix("OnPushTarget(Boss#"), 0);
    EXPECT_EQ(CountPrefix("OnPushTarget(Hat#"), 1);
    EXPECT_EQ(bomb->exlpodeColider->wallsTouched.size(), 1u);
    for (const std::string& line : recorder->lines()) {
        if (line.rfind("OnPushTarget(Hat#", 0) != 0) continue;
        // The push power ends the recorded line: 2 * 100 = 200 for a hat.
        EXPECT_NE(line.find(", 200)"), std::string::npos) << line;
    }
}

TEST_F(BlastTest, GatheringFollowsTheSwitchesTheBossLevelAndChildren) {
    struct Case {
        const char* what;
        std::string tag;
        bool child;
        bool bossLevel;
        bool friendlyFireInBossLevel;
        bool damageBots;
        bool gathered;
    };
    const std::vector<Case> cases = {
        {"bot", "Bot", false, false, false, true, true},
        {"bot, bots off", "Bot", false, false, false, false, false},
        {"child", "Bot", true, false, false, true, false},
        {"player", "Player", false, false, false, true, true},
        {"boss", "BOSS", false, false, false, true, true},
        {"boss level: bot", "Bot", false, true, false, true, false},
        {"boss level: player", "Player", false, true, false, true, false},
        {"boss level: boss", "BOSS", false, true, false, false, true},
        {"boss level, friendly fire: child", "Bot", true, true, true, true, true},
        {"wall", "Wall", false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new bomb and target in a corner away from the fixture's own bomb,
        // because an exploded bomb can't be used again.
        Bomb& b = MakeBomb({30, 0.5f, 30});
        b.exlpodeColider->damageBots = c.damageBots;
        b.exlpodeColider->friendlyFireInBossLevel = c.friendlyFireInBossLevel;
        engine::SceneObject& target = Fighter("Target", c.tag, {30.5f, 0.5f, 30});
        // A target counts as a child by being in this list, whatever its tag says.
        children->childsInScene =
            c.child ? std::vector<engine::SceneObject*>{&target} : std::vector<engine::SceneObject*>{};
        // Having any boss set is what makes this a boss level, so the target fills the place even
        // when it is tagged as a bot or the player.
        bossLevel->boss = c.bossLevel ? &target : nullptr;
        b.Detonate();
        Steps(2);
        const auto& humans = b.exlpodeColider->humansTouched;
        // Read while the volume is still gathering. The count must be exactly 1, which also
        // catches a target entered twice.
        EXPECT_EQ(std::count(humans.begin(), humans.end(), &target), c.gathered ? 1 : 0);
        EXPECT_EQ(b.exlpodeColider->wallsTouched.size(), c.tag == "Wall" ? 1u : 0u);
        // Lets the blast run out before the target is hidden, so that the next case finds the
        // place empty.
        Seconds(0.3);
        target.SetActive(false);
    }
}

TEST_F(BlastTest, ACheckTimeOfZeroBecomesThreeHundredthsOnTheOrdinaryBlastOnly) {
    bomb->exlpodeColider->checkTime = 0;
    bomb->Detonate();
    // The value is replaced during the Detonate() call; no frame has run yet.
    EXPECT_FLOAT_EQ(bomb->exlpodeColider->checkTime, 0.03f);
}

TEST_F(BlastTest, TheBossBlastNeverGathersTheBoss) {
    // Boss and bot stand 1 unit to either side of the bomb, both inside the radius of 2, so only
    // the tag can make the difference.
    engine::SceneObject& boss = Fighter("Boss", "BOSS", {31, 0.5f, 0});
    engine::SceneObject& bot = Fighter("Bot", "Bot", {29, 0.5f, 0});
    Bomb& b = MakeBomb({30, 0.5f, 0});
    engine::SceneObject& volume = scene->CreateObject("BossBlast", &b.object());
    // Switched off before its components are added, so the blast doesn't begin until the bomb
    // detonates.
    volume.SetActive(false);
    auto& sphere = volume.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(2);
    sphere.SetIsTrigger(true);
    auto& bossBlast = volume.AddComponent<Bomb_boss_expl_collider>();
    bossBlast.script = &b;
    b.exlpodeColiderBOSS = &bossBlast;
    // Without the ordinary volume, the bomb has only the boss volume left to detonate.
    b.exlpodeColider = nullptr;
    Frames(1);
    b.Detonate();
    Seconds(0.5);
    EXPECT_EQ(Damages(boss), 0);
    EXPECT_EQ(Damages(bot), 1);
    EXPECT_TRUE(b.exploded());
}

TEST_F(BlastTest, AFighterInsideTwoArmsOfAFourWaysBlastIsDamagedTwice) {
    // The bot stands at the bomb's centre, where the arms overlap.
    engine::SceneObject& bot = Fighter("Bot", "Bot", {-30, 0.5f, 0});
    Bomb& b = MakeBomb({-30, 0.5f, 0});
    b.exlpodeColider = nullptr;
    engine::SceneObject& cross = scene->CreateObject("Cross", &b.object());
    cross.SetActive(false);
    auto& fourWays = cross.AddComponent<Bomb_4ways_colliders>();
    fourWays.script = &b;
    fourWays.size = {1, 1, 1};
    for (const glm::vec3 offset : {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)}) {
        engine::SceneObject& arm = scene->CreateObject("Arm", &cross);
        arm.transform().SetLocalPosition(offset);
        arm.SetActive(false);
        auto& box = arm.AddComponent<engine::BoxCollider>();
        // A box 3 wide with its centre 1 unit off spans -0.5 to 2.5 along that axis, so both arms
        // cover the bomb's centre.
        box.SetSize({3, 1, 3});
        box.SetIsTrigger(true);
        // The two lists grow together, so that an arm and its script have the same index.
        fourWays.collidersCubes.push_back(&arm);
        fourWays.scripts.push_back(&arm.AddComponent<Bomb4ways_col>());
    }
    b.explode_4ways_colliders = &fourWays;
    Frames(1);
    b.damage = 1;
    b.Detonate();
    Seconds(0.5);
    // Each arm deals its own damage with no check for fighters already hit by another: 3 - 1 - 1 =
    // 1.
    EXPECT_EQ(Damages(bot), 2);
    EXPECT_EQ(bot.GetComponent<Hitpoints>()->hp, 1);
    EXPECT_TRUE(b.exploded());
}

}  // namespace
