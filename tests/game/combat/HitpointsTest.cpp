/*
 * These tests send damage, heals and instant kills over the event bus and compare three results:
 * the hit points, the hearts shown and the notifications raised, including their order. Hearted()
 * builds a fighter, connects its own events to the shared recorder and runs one frame, after which
 * its display can be read. Tests that look at the visible display also start the match and wait a
 * little over a second. The recorder collects from all the fighters in a test, so loops over
 * several cases clear it or do not read it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bots/Bot.h"
#include "game/combat/Hitpoints_ui.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

// Fighters with three hit points and the shipped hearts display (three hearts), after their first frame.
class HitpointsTest : public test::CombatFixture {
  protected:
    // Both bus events are connected before any fighter made by Hearted(), so the recorder sees
    // them from the start of every test. The killer is an ordinary fighter with Hitpoints of its
    // own but without hearts.
    void SetUp() override {
        recorder->Listen(bus->OnTargetKiiledBy);
        recorder->Listen(bus->OnHealthRuneCheckAnswer);
        killer = &Fighter("Killer", "Bot", {5, 0.5f, 0});
    }
    // A bot (or the boss, of the enemy team) with its bot script, as the fighter templates build them, whose own
    // notifications are recorded too.
    Hitpoints& Hearted(const std::string& name, const std::string& tag = "Bot", int hp = 3) {
        engine::SceneObject& o = Fighter(name, tag, {0, 0.5f, 0}, hp);
        Hitpoints& points = *o.GetComponent<Hitpoints>();
        // The display settings and the bot script are filled in before the frame below, in which
        // the component first runs.
        points.useUiManual = true;
        points.uiPrefab = &Shipped("Hearts");
        points.botScript = &o.AddComponent<Bot>();
        if (tag == "BOSS") points.botScript->team = BotsTeam::Enemies;
        recorder->Listen(points.OnDeath);
        recorder->Listen(points.OnExplode);
        recorder->Listen(points.OnHpchanged);
        Frames(1);
        return points;
    }
    void Hit(Hitpoints& points, int dmg) { bus->DamageTarget(points.main, dmg, killer); }
    // This needs a fighter from Hearted(), as others have no display to read.
    static int Hearts(const Hitpoints& points) { return points.display()->shownHearts(); }
    // The name and id are joined in the form the recorder uses for objects, so the expected lines
    // can be written out in full.
    std::string Name(const Hitpoints& points) const {
        return points.main->name() + "#" + std::to_string(points.main->id());
    }

    engine::SceneObject* killer = nullptr;
};

TEST_F(HitpointsTest, AKillingHitRaisesDeathThenTheKillThenTheChangeAndLeavesZero) {
    Hitpoints& points = Hearted("Victim");
    Hit(points, 5);
    const std::string victim = Name(points), by = "Killer#" + std::to_string(killer->id());
    // The whole list is compared, so an extra event, such as an explosion, fails the test as
    // surely as a wrong order. Of the 5 damage only 3 can be taken, and the hit points stop at 0.
    EXPECT_EQ(recorder->lines(),
              (std::vector<std::string>{"OnDeath()", "OnTargetKiiledBy(" + victim + ", " + by + ")", "OnHpchanged()"}));
    EXPECT_EQ(points.hp, 0);
    EXPECT_EQ(Hearts(points), 0);
    recorder->Clear();
    Hit(points, 1);
    bus->HealTarget(points.main, 1);
    EXPECT_TRUE(recorder->lines().empty()) << "a dead fighter takes no more hits and no heals";
    EXPECT_EQ(points.hp, 0);
}

TEST_F(HitpointsTest, DamageAndHealsMoveHitPointsAndHeartsTogetherWithinZeroAndTheMaximum) {
    struct Case {
        const char* what;
        std::vector<int> changes;  // negative: damage, positive: heal
        bool addressedToSomeoneElse;
        int hp;
        long changed;  // OnHpchanged raises
    };
    // In the case of a heal beyond the maximum, 3 - 2 = 1 and then 1 + 5 = 6 is cut to 3. Both
    // steps altered the value, so two changes are expected, whereas a heal at full hit points
    // raises none.
    const std::vector<Case> cases = {
        {"one hit", {-1}, false, 2, 1},
        {"a heal at full hit points", {1}, false, 3, 0},
        {"a heal of one from one of three", {-2, 1}, false, 2, 2},
        {"a heal beyond the maximum", {-2, 5}, false, 3, 2},
        {"a hit for someone else", {-1}, true, 3, 0},
        {"a heal for someone else", {-2, 1}, true, 3, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hitpoints& points = Hearted("Fighter " + std::to_string(++n));
        recorder->Clear();
        for (int change : c.changes) {
            // The killer's own OnHpchanged is not recorded, so a message addressed to it must
            // leave the count at zero.
            engine::SceneObject* target = c.addressedToSomeoneElse ? killer : points.main;
            if (change < 0) bus->DamageTarget(target, -change, nullptr);
            if (change > 0) bus->HealTarget(target, change);
        }
        EXPECT_EQ(points.hp, c.hp);
        EXPECT_EQ(Hearts(points), c.hp);
        EXPECT_EQ(Count("OnHpchanged()"), c.changed);
    }
}

// Values a level file can carry at the ends of int's range: hit points saturate instead of wrapping, and a
// hit takes at most the hearts shown, however large its damage.
TEST_F(HitpointsTest, DamageAndHealsAtTheIntLimitSaturateAndTakeAtMostTheShownHearts) {
    const int top = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        int hp;
        std::vector<int> changes;  // negative: damage, positive: heal
        int hpAfter;
        int heartsAfter;
    };
    // In the third case the hit leaves the limit minus 1, and adding the limit to that would
    // overflow an int, so the heal has to stop at the limit. The hearts go from 3 to 2 and back to
    // 3.
    const std::vector<Case> cases = {
        {"a hit of the largest damage", 3, {-top}, 0, 0},
        {"a heal of the largest amount", 3, {-2, top}, 3, 3},
        {"hit points at the limit, hit and healed at the limit", top, {-1, top}, top, 3},
        {"hit points at the limit, hit at the limit", top, {-top}, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hitpoints& points = Hearted("Extreme " + std::to_string(++n), "Bot", c.hp);
        for (int change : c.changes) {
            // The negation cannot overflow, because the lowest value used is minus the int
            // maximum, which is one above the int minimum.
            if (change < 0) bus->DamageTarget(points.main, -change, nullptr);
            if (change > 0) bus->HealTarget(points.main, change);
        }
        EXPECT_EQ(points.hp, c.hpAfter);
        EXPECT_EQ(Hearts(points), c.heartsAfter);
    }
}

TEST_F(HitpointsTest, TheHeartsFollowTheirFighterOnTheScreenRaisedByTheOffset) {
    engine::SceneObject& eye = Object("Camera", {0, 3, -10});
    eye.SetTag("MainCamera");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.SetScreenSize(800, 600);
    Hitpoints& points = Hearted("Hearted");
    // The fighter will stand at height 0.5, so the hearts belong at 0.5 + 1.5 = 2.0, the height
    // used for the expected point below.
    points.uiOffset = 1.5f;
    bus->GameStarted();
    Seconds(1.1);
    // The fighter moves once the display is showing, so the next frame has to place the hearts
    // anew and not just keep their first position.
    points.main->transform().SetPosition({2, 0.5f, 3});
    Frames(1);
    const glm::vec3 expected = camera.WorldToScreenPoint({2, 2.0f, 3});
    const glm::vec2 shown = points.display()->object().GetComponent<engine::RectTransform>()->Screen().pivot;
    EXPECT_NEAR(shown.x, expected.x, 0.01f);
    EXPECT_NEAR(shown.y, expected.y, 0.01f);
}

TEST_F(HitpointsTest, HeartsLostBeforeTheDisplayFirstShowsStayLost) {
    Hitpoints& points = Hearted("Early");
    bus->GameStarted();
    Hit(points, 1);  // the display shows only a second into the match
    EXPECT_FALSE(points.display()->object().activeInHierarchy());
    Seconds(1.1);
    ASSERT_TRUE(points.display()->object().activeInHierarchy());
    EXPECT_EQ(Hearts(points), 2);
    // Hearts go out from the end of the row: with two left, index 1 is lit and index 2 is dark.
    EXPECT_TRUE(points.display()->hearts[1]->enabled());
    EXPECT_FALSE(points.display()->hearts[2]->enabled());
}

TEST_F(HitpointsTest, TheHealRuneQuestionIsAnsweredOnlyForItsOwnFighterYesWhenHurt) {
    Hitpoints& points = Hearted("Asker");
    const std::string me = Name(points);
    bus->HealthRuneCheckRequest(points.main);
    bus->HealthRuneCheckRequest(killer);  // the killer's own Hitpoints answers that one
    Hit(points, 1);
    bus->HealthRuneCheckRequest(points.main);
    const std::string killerName = "Killer#" + std::to_string(killer->id());
    // The counts are exact. Had this fighter also answered the question about the killer, its
    // "false" would have been counted twice.
    EXPECT_EQ(Count("OnHealthRuneCheckAnswer(" + me + ", false)"), 1);
    EXPECT_EQ(Count("OnHealthRuneCheckAnswer(" + killerName + ", false)"), 1);
    EXPECT_EQ(Count("OnHealthRuneCheckAnswer(" + me + ", true)"), 1);
}

TEST_F(HitpointsTest, AfterGameOverHitsAreIgnoredButAnInstantKillStillExplodesWithoutAKill) {
    Hitpoints& points = Hearted("Swimmer");
    bus->GameStarted();
    Seconds(1.1);
    bus->GameOver();
    EXPECT_FALSE(points.display()->object().activeInHierarchy());
    Hit(points, 1);
    EXPECT_EQ(points.hp, 3);
    // An instant kill gets through after game over although the ordinary hit before it did not.
    // The list below shows that it raises neither a death, a kill nor a change.
    bus->KiilTargetInstantly(points.main);
    EXPECT_EQ(points.hp, 0);
    EXPECT_EQ(recorder->lines(), std::vector<std::string>{"OnExplode()"});
}

TEST_F(HitpointsTest, BossHeartsAreSlicesAHitWithinASliceFlashesAndABigHitTakesOneHeartOnly) {
    // The integer division 100 / 3 gives 33 damage for a heart. Hit points fall with each hit as
    // usual, while damage towards the next heart is added up separately.
    Hitpoints& points = Hearted("Boss", "BOSS", 100);  // three hearts: slices of 33
    bus->GameStarted();
    Seconds(1.1);  // the display shows
    Hit(points, 10);
    EXPECT_EQ(Hearts(points), 3);
    EXPECT_TRUE(points.display()->isFlashing());
    Hit(points, 10);  // within the flash: it is not restarted
    Seconds(0.2);
    EXPECT_FALSE(points.display()->isFlashing());
    // The sum of 60 would nearly fill two slices, but one heart goes and the remaining 27 are not
    // carried over.
    Hit(points, 40);  // 20 + 40 >= 33: one heart, and a fresh slice of 33
    EXPECT_EQ(Hearts(points), 2);
    // The new slice holds 32, one short of 33, so the next hit of 1 takes the second heart. The
    // hit points run 100, 90, 80, 40, 8, 7.
    Hit(points, 32);
    EXPECT_EQ(Hearts(points), 2);
    Hit(points, 1);
    EXPECT_EQ(Hearts(points), 1);
    EXPECT_EQ(points.hp, 7);
}

TEST_F(HitpointsTest, AChildModeBotIgnoresHitsUntilItLeavesChildMode) {
    Hitpoints& points = Hearted("Child");
    points.botScript->childMode = true;
    bus->GameStarted();
    Hit(points, 1);
    EXPECT_EQ(points.hp, 3);
    points.botScript->childMode = false;
    // A frame passes between leaving child mode and the next hit, giving the components a chance
    // to notice the change.
    Frames(1);
    Hit(points, 1);
    EXPECT_EQ(points.hp, 2);
    Seconds(1.1);
    // Starting the match as a child must not keep the hearts from appearing later.
    EXPECT_TRUE(points.display()->object().activeInHierarchy());
}

}  // namespace
