/*
 * Checks which bodies Weapon_autoTarget lists as being in its range, which of them it picks as
 * closest and where it puts its markers. SetUp gives the player a trigger capsule and the
 * component, then starts the match. The tests place fighters, enter their teams in the bot
 * registry, step the simulation so that overlaps reach the component, and read its list and its
 * choice. Teams have to be entered before the step in which a fighter is first met.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "game/combat/Weapon_autoTarget.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

// The player at the origin with a range volume of radius 5 around it (a child trigger, as the stickman
// carries it), its two markers, and a match that has started.
class WeaponAutoTargetTest : public test::CombatFixture {
  protected:
    void SetUp() override {
        player = &Fighter("Player", "Player", {0, 0.5f, 0});
        engine::SceneObject& range = Object("AutoAim", {0, 0.5f, 0}, player);
        range.SetLayer(engine::PhysicsLayers::Trigger);
        volume = &range.AddComponent<engine::CapsuleCollider>();
        volume->SetRadius(5.0f);
        volume->SetHeight(4.0f);
        volume->SetIsTrigger(true);
        aimMarker = &Object("Aim", {0, 0, 0});
        manualMarker = &Object("AimManual", {0, 0, 0});
        aim = &range.AddComponent<Weapon_autoTarget>();
        aim->useAim = true;
        aim->main = player;
        aim->col = volume;
        aim->aim = &aimMarker->transform();
        aim->aimManual = &manualMarker->transform();
        // This frame has to come between linking the component and GameStarted: a component hears
        // the start of the match only once its first frame has run, and without it nothing would
        // be aimed at.
        Frames(1);
        bus->GameStarted();
    }
    // The team is entered straight after creation with no step in between, so the component
    // already finds it when the bot enters the volume.
    engine::SceneObject& Enemy(const std::string& name, const glm::vec3& at, BotsTeam team = BotsTeam::Enemies) {
        engine::SceneObject& bot = Fighter(name, "Bot", at);
        bots->botTeamsDict.emplace_back(&bot, team);
        return bot;
    }
    bool Listed(const engine::SceneObject& o) const {
        return std::find(aim->targetsInRange.begin(), aim->targetsInRange.end(), &o) != aim->targetsInRange.end();
    }

    engine::SceneObject* player = nullptr;
    engine::SceneObject* aimMarker = nullptr;
    engine::SceneObject* manualMarker = nullptr;
    engine::CapsuleCollider* volume = nullptr;
    Weapon_autoTarget* aim = nullptr;
};

TEST_F(WeaponAutoTargetTest, EnemiesAndTheBossAreTargetsTeamMatesNeverAndBotsNotOnABossLevel) {
    struct Case {
        const char* what;
        std::string tag;
        BotsTeam team;
        bool bossLevel;
        bool target;
    };
    const std::vector<Case> cases = {
        {"enemy bot", "Bot", BotsTeam::Enemies, false, true},
        {"bot of no team", "Bot", BotsTeam::NoTeam, false, true},
        {"team-mate bot", "Bot", BotsTeam::PlayerTeam, false, false},
        {"enemy bot on a boss level", "Bot", BotsTeam::Enemies, true, false},
        {"boss", "BOSS", BotsTeam::Enemies, true, true},
        {"a hat", "Hats", BotsTeam::Enemies, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& other = Fighter("Other " + std::to_string(++n), c.tag, {3, 0.5f, 0});
        // The hat is entered as an enemy too, so that its tag alone keeps it off the list.
        bots->botTeamsDict.emplace_back(&other, c.team);
        // A set boss pointer is what marks a boss level here. The floor will do for it, as the
        // fighter under test is a separate object.
        bossLevel->boss = c.bossLevel ? &floor : nullptr;
        Steps(2);
        EXPECT_EQ(Listed(other), c.target);
        EXPECT_EQ(aim->closestTarget == &other.transform(), c.target);
        EXPECT_EQ(aimMarker->activeSelf(), c.target);
        // Exactly one marker shows at a time: the aim marker with a target, the manual one
        // without.
        EXPECT_EQ(manualMarker->activeSelf(), !c.target);
        other.SetActive(false);  // leaves the volume
        Steps(2);
        // Also guarantees that the next case starts with an empty list.
        EXPECT_TRUE(aim->targetsInRange.empty());
        EXPECT_EQ(aim->closestTarget, nullptr);
    }
}

TEST_F(WeaponAutoTargetTest, AnEnemyWhoseColliderSitsOnAChildObjectIsListedAsItselfAndLetGoWhenItLeaves) {
    engine::SceneObject& enemy = Object("Carried", {3, 0.5f, 0});
    enemy.SetTag("Bot");
    enemy.SetLayer(engine::PhysicsLayers::Fighter);
    // Kinematic, so that gravity does not move it while the test steps. The body sits on the
    // parent and the only collider on the child, so the overlap has to be traced back from shape
    // to body.
    enemy.AddComponent<engine::RigidBody>().SetIsKinematic(true);
    bots->botTeamsDict.emplace_back(&enemy, BotsTeam::Enemies);
    engine::SceneObject& shape = Object("Shape", {3, 0.5f, 0}, &enemy);
    shape.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
    Steps(2);
    EXPECT_EQ(aim->targetsInRange, std::vector<engine::SceneObject*>{&enemy});
    EXPECT_EQ(aim->closestTarget, &enemy.transform());
    // The parent stays active, so the entry can only go because the child's collider left.
    shape.SetActive(false);  // its only collider leaves the volume
    Steps(2);
    EXPECT_TRUE(aim->targetsInRange.empty());
    EXPECT_EQ(aim->closestTarget, nullptr);
}

TEST_F(WeaponAutoTargetTest, WithTheWallCheckAnEnemyBehindAWallIsTakenInOnlyOnceItStepsOutOfItsShadow) {
    aim->autoThrowBlockedByWalls = true;
    engine::SceneObject& wall = Object("Wall", {2, 1, 0});
    wall.SetTag("Wall");
    wall.SetLayer(engine::PhysicsLayers::Wall);
    // Spans x from 1.75 to 2.25 and z from -1 to 1, which cuts the straight line from the player
    // at the origin to the enemy at x = 4.
    wall.AddComponent<engine::BoxCollider>().SetSize({0.5f, 2, 2});
    engine::SceneObject& enemy = Enemy("Hidden", {4, 0.5f, 0});
    Steps(3);
    EXPECT_FALSE(Listed(enemy));
    // The distance is about 4.24, inside the radius of 5, and the line to it passes the wall at z
    // of about 2, beyond its edge at 1. The enemy did not leave the volume in between, so the wall
    // check has to be repeated while a body stays inside, not just when it enters.
    enemy.transform().SetPosition({3, 0.5f, 3});  // still in range, out of the wall's shadow
    Steps(2);
    EXPECT_TRUE(Listed(enemy));
    enemy.transform().SetPosition({4, 0.5f, 0});  // back behind the wall: a listed target stays listed
    Steps(3);
    EXPECT_TRUE(Listed(enemy));
}

TEST_F(WeaponAutoTargetTest, TheNearestTargetWinsTiesGoToTheFirstListedAndTheMarkerSitsUnderIt) {
    engine::SceneObject& first = Enemy("First", {3, 0.5f, 0});
    // Stepping before the second enemy exists fixes the list order, on which the tie at distance 3
    // depends.
    Steps(2);
    engine::SceneObject& second = Enemy("Second", {-3, 0.5f, 0});
    Steps(2);
    ASSERT_EQ(aim->targetsInRange, (std::vector<engine::SceneObject*>{&first, &second}));
    EXPECT_EQ(aim->closestTarget, &first.transform());
    const glm::vec3 marker = aimMarker->transform().position();
    EXPECT_NEAR(marker.x, 3.0f, 1e-5f);
    EXPECT_NEAR(marker.y, aim->aimYoffset, 1e-5f);
    // Now 2 away against 3, so the enemy listed second wins: list order counts only between
    // equals.
    second.transform().SetPosition({0, 0.5f, 2});
    Steps(1);
    EXPECT_EQ(aim->closestTarget, &second.transform());
}

TEST_F(WeaponAutoTargetTest, BeforeTheMatchTheListFillsButNothingIsAimedAt) {
    // Added after SetUp has already sent GameStarted, unlike the fixture's own component.
    Weapon_autoTarget& idle = Object("IdleAim", {0, 0.5f, 0}, player).AddComponent<Weapon_autoTarget>();
    idle.main = player;
    idle.col = volume;
    // Overlaps reach the component through this collider on its own object, while its col link
    // points to the fixture's volume. Both have a radius of 5.
    auto& idleVolume = idle.object().AddComponent<engine::CapsuleCollider>();
    idleVolume.SetRadius(5.0f);
    idleVolume.SetIsTrigger(true);
    idle.object().SetLayer(engine::PhysicsLayers::Trigger);
    engine::SceneObject& enemy = Enemy("Early", {3, 0.5f, 0});
    Steps(2);  // its first frame came after the match started: it never heard the start
    EXPECT_EQ(idle.targetsInRange, std::vector<engine::SceneObject*>{&enemy});
    EXPECT_EQ(idle.closestTarget, nullptr);
}

TEST_F(WeaponAutoTargetTest, StragglersBeyondTheRadiusPlusTwoAreDroppedOnePerStepInListOrder) {
    // Listed while in range, then out of it without a leave reaching the list (as after a teleport).
    engine::SceneObject& near = Enemy("Near", {2.5f, 0.5f, 0});
    engine::SceneObject& far1 = Enemy("Far 1", {7.5f, 0.5f, 0});
    engine::SceneObject& far2 = Enemy("Far 2", {0, 0.5f, -7.1f});
    // Lets the real entry of "Near" happen now, before the list is overwritten, so that it does
    // not disturb the steps under test.
    Steps(1);
    // The limit is 5 + 2 = 7. The first step drops "Far 1" at 7.5 and stops there, although "Far
    // 2" at 7.1 is out too; that one goes in the next step. "Near" at 2.5 stays, even though it
    // stands between them in the list.
    aim->targetsInRange = {&far1, &near, &far2};
    Steps(1);
    EXPECT_EQ(aim->targetsInRange, (std::vector<engine::SceneObject*>{&near, &far2}));
    Steps(1);
    EXPECT_EQ(aim->targetsInRange, std::vector<engine::SceneObject*>{&near});
    Steps(3);
    EXPECT_EQ(aim->targetsInRange, std::vector<engine::SceneObject*>{&near});
}

}  // namespace
