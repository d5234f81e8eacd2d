/*
 * Checks what a Bot sets up from its own fields when the level begins: its looks, its bomb and
 * death settings, its place in the registry, its patrol centre and its hater roll. Each test
 * stages an object, fills in the fields and links, calls Begin and then reads the results. Fields
 * have to be set before Begin, since the set-up under test takes place there. Where chance
 * decides, the test hands Begin a seed chosen by its first percent draw.
 */
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/bots/Bot_bomb.h"
#include "game/bots/Bot_death.h"
#include "game/bots/stickmanDeath_parts.h"
#include "tests/game/bots/BotFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using test::BotFixture;

// The three colours differ, so the outline's final colour tells which branch ran: kEditor still in
// place means that nothing recoloured it.
const glm::vec4 kFriendly{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kEnemy{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kEditor{0.3f, 0.3f, 0.3f, 1.0f};

// A bot with an outline (editor colour kEditor, enabled), a view indicator and a child-mode decoration, both
// shown as placed.
class RosterBot : public BotFixture {
  public:
    RosterBot() {
        // The bots carry only the parts under test; their bomb and death scripts report the links left empty.
        test::Log().AllowError("Bot_bomb: field");
        test::Log().AllowError("Bot_death: field");
        settings->friendlyHpColor = kFriendly;
        settings->enemyHpColor = kEnemy;
    }
    // Returns the bot before Begin, so the caller can still set team and flags. Both decorations
    // are children of the bot's root.
    Bot& LookedBot(const std::string& tag) {
        engine::SceneObject& root = Staged("Bot", tag);
        Bot& bot = root.AddComponent<Bot>();
        bot.outline = &root.AddComponent<engine::Outline>();
        bot.outline->SetColor(kEditor);
        bot.viewObject = &Staged("View", "Untagged", &root);
        bot.choldeModeObject = &Staged("ChildRope", "Untagged", &root);
        return bot;
    }
};

// The last two fields are expected results and the rest are inputs. useViewIndicator serves as
// both, since the view object must end up active exactly when it is set.
struct LooksCase {
    std::string label;
    std::string tag;
    BotsTeam team;
    bool outlinesEnable;
    bool childMode;
    bool useViewIndicator;
    bool outlineOn;
    glm::vec4 outlineColour;
};
void PrintTo(const LooksCase& c, std::ostream* os) {
    *os << c.label;
}

class RosterBotLooks : public RosterBot, public ::testing::WithParamInterface<LooksCase> {};

// Starts one bot per row and checks its three decorations separately, so a failure shows which of
// them went wrong.
TEST_P(RosterBotLooks, OutlineViewIndicatorAndChildDecoration) {
    const LooksCase& c = GetParam();
    Bot& bot = LookedBot(c.tag);
    bot.team = c.team;
    bot.outlinesEnable = c.outlinesEnable;
    bot.childMode = c.childMode;
    bot.useViewIndicator = c.useViewIndicator;
    Begin();
    EXPECT_EQ(bot.outline->enabled(), c.outlineOn);
    EXPECT_EQ(bot.outline->color(), c.outlineColour);
    EXPECT_EQ(bot.viewObject->activeSelf(), c.useViewIndicator);
    // A boss stops before the decoration step and keeps it as placed.
    EXPECT_EQ(bot.choldeModeObject->activeSelf(), c.childMode || c.tag == "BOSS");
}

constexpr BotsTeam N = BotsTeam::NoTeam;
constexpr BotsTeam P = BotsTeam::PlayerTeam;
constexpr BotsTeam E = BotsTeam::Enemies;

// NoTeam takes the enemy colour. A child loses its outline even with outlinesEnable on, and its
// colour stays kEditor. The BOSS row is an enemy with outlines on, yet it too keeps kEditor, with
// the outline still enabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, RosterBotLooks,
    ::testing::Values(LooksCase{"PlayerTeamIsFriendly", "Bot", P, true, false, true, true, kFriendly},
                      LooksCase{"EnemiesAreEnemies", "Bot", E, true, false, false, true, kEnemy},
                      LooksCase{"NoTeamIsAnEnemy", "Bot", N, true, false, true, true, kEnemy},
                      LooksCase{"OutlinesOff", "Bot", P, false, false, true, false, kEditor},
                      LooksCase{"AChildHasNoOutline", "Bot", P, true, true, false, false, kEditor},
                      LooksCase{"TheBossKeepsItsOutline", "BOSS", E, true, false, true, true, kEditor}),
    [](const ::testing::TestParamInfo<LooksCase>& info) { return info.param.label; });

// The child values must replace those of the bomb script, so the script starts with a different
// prefab, and pushAway starts true to show that it gets switched off.
TEST_F(RosterBot, AChildThrowsItsOwnBombsAndIsNotPushedAwayAtDeath) {
    engine::SceneObject& root = Staged("Child", "Bot");
    Bot& bot = root.AddComponent<Bot>();
    bot.childMode = true;
    bot.childBomb = &Shipped("BombRed");
    bot.childCdBomb = 7.0f;
    bot.childThroPower = 3.0f;
    bot.bombScript = &root.AddComponent<Bot_bomb>();
    bot.bombScript->bombPrefab = &Shipped("Bomb");
    bot.deathScript = &root.AddComponent<Bot_death>();
    bot.deathScript->pushAway = true;
    Begin();
    EXPECT_EQ(bot.bombScript->bombPrefab, bot.childBomb);
    EXPECT_EQ(bot.bombScript->chargeCooldown, 7.0f);
    EXPECT_EQ(bot.bombScript->throwPower, 3.0f);
    EXPECT_FALSE(bot.deathScript->pushAway);
}

// The two bots differ only in tag and name, so the tag alone decides that one registers and the
// other does not.
TEST_F(RosterBot, OnlyBotsRegisterAndDressTheirDeathPiecesInTheirScheme) {
    for (const char* tag : {"Bot", "BOSS"}) {
        engine::SceneObject& root = Staged(std::string(tag) + "Object", tag);
        Bot& bot = root.AddComponent<Bot>();
        bot.team = BotsTeam::Enemies;
        bot.deathParts = &root.AddComponent<stickmanDeath_parts>();
        bot.deathParts->meshes.push_back(&Staged("Arm", "Untagged", &root).AddComponent<engine::MeshRenderer>());
    }
    Begin();
    // A size of one proves that the BOSS stayed out, and the assert stops the test before element
    // 0 of an empty list is read.
    ASSERT_EQ(registry->botsAlive.size(), 1u);
    const engine::SceneObject* registered = registry->botsAlive[0];
    EXPECT_EQ(registered->name(), "BotObject");
    EXPECT_EQ(registry->GetBotTeam(registered), BotsTeam::Enemies);
    // The registered bot's colour scheme and its death mesh must share one material, the first in
    // the fixture's list.
    EXPECT_EQ(registered->GetComponent<Bot>()->botColorData.material, &mats[0]);
    EXPECT_EQ(registered->GetComponent<stickmanDeath_parts>()->meshes[0]->material(), &mats[0]);
    EXPECT_EQ(registry->enemiesTeamBots.size(), 1u);
}

struct PatrolCase {
    std::string label;
    bool placedPoint;
};
void PrintTo(const PatrolCase& c, std::ostream* os) {
    *os << c.label;
}

class RosterBotPatrol : public RosterBot, public ::testing::WithParamInterface<PatrolCase> {};

// The expected centre is a world position. Without a placed point it is the bot's start, (4, 0,
// -2); a placed point adds its local offset (1, 0, 1), which gives (5, 0, -1).
TEST_P(RosterBotPatrol, ThePatrolCentreStaysWhereTheBotStarted) {
    engine::SceneObject& root = Staged("Patroller", "Bot");
    root.transform().SetPosition({4.0f, 0.0f, -2.0f});
    Bot& bot = root.AddComponent<Bot>();
    bot.patrolMode = true;
    bot.patrolRadius = 3.0f;
    glm::vec3 centre{4.0f, 0.0f, -2.0f};
    engine::SceneObject* placed = nullptr;
    if (GetParam().placedPoint) {
        placed = &Staged("Patrol_point", "Untagged", &root);
        placed->transform().SetLocalPosition({1.0f, 0.0f, 1.0f});
        centre = {5.0f, 0.0f, -1.0f};
    }
    Begin();
    // An assert, because the checks below go through this pointer.
    ASSERT_NE(bot.patrolPoint, nullptr);
    if (placed) {
        EXPECT_EQ(bot.patrolPoint, placed);
    }
    EXPECT_EQ(bot.patrolPoint->name(), "Patrol_point");
    // The point must have no parent, or it would travel with the bot.
    EXPECT_EQ(bot.patrolPoint->parent(), nullptr);
    // Moving the bot after the start is the real test: a placed point still attached would now be
    // at (-5, 0, 1) instead of (5, 0, -1).
    root.transform().SetPosition({-6.0f, 0.0f, 0.0f});
    EXPECT_EQ(bot.patrolPoint->transform().position(), centre);
}

INSTANTIATE_TEST_SUITE_P(Cases, RosterBotPatrol,
                         ::testing::Values(PatrolCase{"MadeWhenMissing", false}, PatrolCase{"PlacedOneKept", true}),
                         [](const ::testing::TestParamInfo<PatrolCase>& info) { return info.param.label; });

// firstDraw is the percent value that the seed must give first; hater is the expected outcome.
struct HaterCase {
    std::string label;
    int haterChance;
    int firstDraw;
    bool childMode;
    bool hater;
};
void PrintTo(const HaterCase& c, std::ostream* os) {
    *os << c.label;
}

class RosterBotHater : public RosterBot, public ::testing::WithParamInterface<HaterCase> {};

// The comparison is strict: with a chance of 40 a draw of 39 makes a hater and a draw of 40 does
// not. So chance 0 fails even on a draw of 0, and chance 100 succeeds on 99.
TEST_P(RosterBotHater, BecomesAHaterOnADrawBelowTheChance) {
    const HaterCase& c = GetParam();
    engine::SceneObject& root = Staged("Hater", "Bot");
    Bot& bot = root.AddComponent<Bot>();
    bot.haterChance = c.haterChance;
    bot.childMode = c.childMode;
    bot.bombScript = &root.AddComponent<Bot_bomb>();
    // This works only while the hater roll is the first random draw of the level; an earlier draw
    // anywhere in the start-up would use up the chosen value.
    Begin(SeedWhoseFirstPercent([&](int d) { return d == c.firstDraw; }));
    EXPECT_EQ(bot.bombScript->isHater(), c.hater);
}

// The child row repeats the 40 against 39 case with childMode on, showing that the flag does not
// block the roll.
INSTANTIATE_TEST_SUITE_P(Cases, RosterBotHater,
                         ::testing::Values(HaterCase{"ZeroNever", 0, 0, false, false},
                                           HaterCase{"BelowTheChance", 40, 39, false, true},
                                           HaterCase{"AtTheChance", 40, 40, false, false},
                                           HaterCase{"HundredAlways", 100, 99, false, true},
                                           HaterCase{"AChildMayBeAHater", 40, 39, true, true}),
                         [](const ::testing::TestParamInfo<HaterCase>& info) { return info.param.label; });

}  // namespace
