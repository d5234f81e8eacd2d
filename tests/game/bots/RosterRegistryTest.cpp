/*
 * Checks the registry that knows which bots live, which team and colours they have and which names
 * are taken, and that announces the end of a match. Bots are added first and enter the registry's
 * lists, with their colours, during Begin(). The table of EndCase entries plays fighter losses
 * through the bus and compares the full log of announcements and the survivors left. The remaining
 * tests call the registry directly and read the log for the errors and warnings it must report.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/bots/BotFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using test::BotFixture;

// One thing that happens to a fighter named by its object's name: killed through the bus, flattened by a
// bowling ball, or killed instantly (fallen out of the arena).
struct Happening {
    enum Kind { Kill, Bowl, Instant } kind;
    std::string who;
};

struct EndCase {
    std::string label;
    // Added in this order before Begin(), and aliveAfter lists the survivors in the same order.
    std::vector<std::pair<std::string, BotsTeam>> bots;
    bool bossLevel;
    std::vector<Happening> happenings;
    // The whole log in order, so a missing, extra or repeated announcement fails the case.
    std::vector<std::string> heard;
    std::vector<std::string> aliveAfter;
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.label;
}

class RosterRegistryEnds : public BotFixture, public ::testing::WithParamInterface<EndCase> {};

std::vector<std::string> Names(const std::vector<engine::SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const engine::SceneObject* o : objects) names.push_back(o->name());
    return names;
}

TEST_P(RosterRegistryEnds, RaisesTheTeamAndMatchEndsOfItsRules) {
    const EndCase& c = GetParam();
    for (const auto& [name, team] : c.bots) AddBot(name, team);
    // Staged in each case but announced only on boss levels, before the first loss is played.
    engine::SceneObject& boss = Staged("Boss", "BOSS");
    Begin();
    Seconds(0.2);  // the player has joined its team list
    if (c.bossLevel) bus->ThisIsBossLevel(&boss);
    for (const Happening& h : c.happenings) {
        // Looked up by name for each happening, so a case can hit the same fighter twice or hit
        // the player, who is not among its bots.
        engine::SceneObject* target = scene().FindByName(h.who);
        ASSERT_NE(target, nullptr) << h.who;
        if (h.kind == Happening::Kill) bus->TargetKiiledBy(target, nullptr);
        if (h.kind == Happening::Bowl) bus->BowlBall_Kill(target);
        if (h.kind == Happening::Instant) bus->KiilTargetInstantly(target);
    }
    // No frame runs between the losses and this check, so the announcements must come from within
    // the bus calls themselves.
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_EQ(Names(registry->botsAlive), c.aliveAfter);
}

constexpr BotsTeam N = BotsTeam::NoTeam;
constexpr BotsTeam P = BotsTeam::PlayerTeam;
constexpr BotsTeam E = BotsTeam::Enemies;
constexpr auto K = Happening::Kill;
constexpr auto B = Happening::Bowl;
constexpr auto I = Happening::Instant;

// In the first case five bots fight: the second loss leaves three, which raises the pointers once,
// and the fifth ends the match. In the second the death of E2 empties the enemy side and raises
// the first win, and the two later kills raise it again, though E1 is not reported dead a second
// time. A bowled enemy leaves the alive list but brings no win until a Kill reports it. A repeated
// kill of A or a loss of the player does not count, so that four-bot case stops at three living
// bots.
INSTANTIATE_TEST_SUITE_P(Cases, RosterRegistryEnds,
                         ::testing::Values(EndCase{"FreeForAllPointsAtTheLastThreeOnceAndEndsWithTheLastBot",
                                                   {{"A", N}, {"B", N}, {"C", N}, {"D", N}, {"F", N}},
                                                   false,
                                                   {{K, "A"}, {K, "B"}, {K, "C"}, {K, "D"}, {K, "F"}},
                                                   {"OnCreateBotPointers()", "OnGameOver()"},
                                                   {}},
                                           EndCase{"TeamMatchWinsWhenTheEnemiesAreGoneAndAgainOnEveryLaterKill",
                                                   {{"P1", P}, {"E1", E}, {"E2", E}},
                                                   false,
                                                   {{K, "P1"}, {K, "E1"}, {K, "E2"}, {K, "Player"}, {K, "E1"}},
                                                   {"OnPlayerTeamMemberDead(P1)", "OnEnemyTeamMemberDead(E1)",
                                                    "OnEnemyTeamMemberDead(E2)", "OnTeamWin()",
                                                    "OnPlayerTeamMemberDead(Player)", "OnTeamWin()", "OnTeamWin()"},
                                                   {}},
                                           EndCase{"TeamMatchLosingEveryTeamBotWhileThePlayerLivesRaisesNoEnd",
                                                   {{"P1", P}, {"P2", P}, {"E1", E}},
                                                   false,
                                                   {{K, "P1"}, {K, "P2"}},
                                                   {"OnPlayerTeamMemberDead(P1)", "OnPlayerTeamMemberDead(P2)"},
                                                   {"E1"}},
                                           EndCase{"BossLevelLeavesTheEndToTheBoss",
                                                   {{"A", N}, {"B", N}, {"C", N}, {"D", N}},
                                                   true,
                                                   {{K, "A"}, {K, "B"}, {B, "C"}, {K, "D"}},
                                                   {"OnCreateBOSSPointer(Boss)"},
                                                   {}},
                                           EndCase{"BowledBotsLeaveOnlyTheAliveList",
                                                   {{"A", N}, {"B", N}, {"C", N}, {"D", N}},
                                                   false,
                                                   {{B, "A"}, {B, "B"}, {B, "C"}, {B, "D"}},
                                                   {"OnCreateBotPointers()", "OnGameOver()"},
                                                   {}},
                                           EndCase{"ABowledEnemyStaysOnItsTeamListUntilReportedKilled",
                                                   {{"P1", P}, {"E1", E}},
                                                   false,
                                                   {{B, "E1"}, {K, "E1"}},
                                                   {"OnEnemyTeamMemberDead(E1)", "OnTeamWin()"},
                                                   {"P1"}},
                                           EndCase{"OnlyALivingBotsLossCountsTowardsTheEnd",
                                                   {{"A", N}, {"B", N}, {"C", N}, {"D", N}},
                                                   false,
                                                   {{K, "A"}, {K, "A"}, {K, "Player"}, {B, "Player"}},
                                                   {"OnCreateBotPointers()", "OnPlayerTeamMemberDead(Player)"},
                                                   {"B", "C", "D"}},
                                           EndCase{"ABotFallenOutOfTheArenaLeavesLikeAKilledOne",
                                                   {{"A", N}, {"B", N}, {"C", N}, {"D", N}, {"F", N}},
                                                   false,
                                                   {{I, "A"}, {K, "B"}, {K, "C"}, {I, "D"}, {I, "F"}},
                                                   {"OnCreateBotPointers()", "OnGameOver()"},
                                                   {}},
                                           EndCase{"TheLastEnemyFallingOutWinsTheTeamMatch",
                                                   {{"P1", P}, {"E1", E}},
                                                   false,
                                                   {{I, "E1"}},
                                                   {"OnEnemyTeamMemberDead(E1)", "OnTeamWin()"},
                                                   {"P1"}}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.label; });

class RosterRegistry : public BotFixture {};

TEST_F(RosterRegistry, ThePlayerJoinsItsTeamListATenthOfASecondAfterTheFirstFrame) {
    AddBot("P1", BotsTeam::PlayerTeam);
    Begin();
    // P1 is on the list as soon as Begin() returns; the player comes later and so stands behind
    // it.
    EXPECT_EQ(Names(registry->playersTeamBots), std::vector<std::string>{"P1"});
    Seconds(0.1);
    EXPECT_EQ(Names(registry->playersTeamBots), (std::vector<std::string>{"P1", "Player"}));
}

TEST_F(RosterRegistry, HandsOutColourSchemesInRegistrationOrderWrappingAfterTheLast) {
    // Two schemes for three bots: A takes index 0, B index 1, and C wraps round to index 0.
    botData.botsColors.resize(2);
    Bot& a = AddBot("A");
    Bot& b = AddBot("B");
    Bot& c = AddBot("C");
    Begin();
    EXPECT_EQ(a.botColorData.material, &mats[0]);
    EXPECT_EQ(b.botColorData.material, &mats[1]);
    EXPECT_EQ(c.botColorData.material, &mats[0]);
    ASSERT_EQ(registry->botColorsDict.size(), 3u);
    EXPECT_EQ(registry->GetBotColorData(&c.object())->material, &mats[0]);
    EXPECT_EQ(Names(registry->botsAlive), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(RosterRegistry, RegisteringTwiceIsReportedAndKeepsTheFirstScheme) {
    Bot& a = AddBot("A", BotsTeam::Enemies);
    Begin();
    test::Log().ExpectError("twice");
    // Opened after Begin(), so that only the second registration's messages are counted.
    const test::LogSince errors(engine::LogLevel::Error);
    // Asks for a different team on purpose: if the second call overwrote anything, the team and
    // list checks below would show it.
    const BotColor again = registry->SETUP_GetBotColorData(&a.object(), BotsTeam::PlayerTeam);
    EXPECT_EQ(again.material, &mats[0]);
    EXPECT_EQ(registry->botsAlive.size(), 1u);
    EXPECT_EQ(registry->GetBotTeam(&a.object()), BotsTeam::Enemies);
    // This holds only because no time has passed since Begin(); a tenth of a second later the
    // player joins this list.
    EXPECT_TRUE(registry->playersTeamBots.empty());
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find("A"), std::string::npos);
    EXPECT_NE(errors.lines()[0].find("twice"), std::string::npos);
}

// Teams are looked up by an index caught up with the list: bots registered after a lookup are found, and a
// list replaced wholesale (as set-up code may do) answers with its own entries.
TEST_F(RosterRegistry, TeamLookupFollowsLaterRegistrationsAndAReplacedList) {
    Bot& a = AddBot("A", BotsTeam::Enemies);
    Bot& b = AddBot("B", BotsTeam::PlayerTeam);
    Begin();
    // This lookup has to come before the late registration, since the test is about an index that
    // already exists and must catch up.
    EXPECT_EQ(registry->GetBotTeam(&a.object()), BotsTeam::Enemies);
    engine::SceneObject& late = scene().CreateObject("Late");
    registry->SETUP_GetBotColorData(&late, BotsTeam::PlayerTeam);
    EXPECT_EQ(registry->GetBotTeam(&late), BotsTeam::PlayerTeam);
    EXPECT_EQ(registry->GetBotTeam(&b.object()), BotsTeam::PlayerTeam);

    // The new list has three entries like the old one, but in another order and with other teams,
    // so comparing lengths alone would not reveal the replacement.
    registry->botTeamsDict = {
        {&b.object(), BotsTeam::Enemies}, {&a.object(), BotsTeam::NoTeam}, {&late, BotsTeam::Enemies}};
    EXPECT_EQ(registry->GetBotTeam(&a.object()), BotsTeam::NoTeam);
    EXPECT_EQ(registry->GetBotTeam(&b.object()), BotsTeam::Enemies);
    // A shorter list: A is gone from it and must be treated as unregistered.
    registry->botTeamsDict = {{&late, BotsTeam::NoTeam}};
    EXPECT_EQ(registry->GetBotTeam(&late), BotsTeam::NoTeam);
    test::Log().ExpectError("GetBotTeam asked for an object that is not a registered bot");
    const test::LogSince errors(engine::LogLevel::Error);
    EXPECT_EQ(registry->GetBotTeam(&a.object()), BotsTeam::NoTeam);
    // A was also NoTeam in the earlier list, so the single error is what proves that no stale
    // entry answered.
    EXPECT_EQ(errors.lines().size(), 1u);
}

TEST_F(RosterRegistry, AnEmptyColourListIsReportedAndGivesTheDefaultScheme) {
    botData.botsColors.clear();
    test::Log().ExpectError("'botsColors'");
    Bot& a = AddBot("A");
    // Opened before Begin(), because the schemes are handed out while the scene starts.
    const test::LogSince errors(engine::LogLevel::Error);
    Begin();
    EXPECT_EQ(a.botColorData.material, nullptr);
    EXPECT_EQ(a.botColorData.color, BotColor{}.color);
    EXPECT_EQ(registry->botsAlive.size(), 1u);
    ASSERT_FALSE(errors.lines().empty());
    EXPECT_NE(errors.lines()[0].find("botsColors"), std::string::npos);
}

TEST_F(RosterRegistry, TheDamageMaterialFallsBackToTheDefault) {
    engine::Material own;
    // Only the scheme at index 1 gets its own damage material. B registers second and receives it,
    // while A, with index 0, gets the shared default.
    botData.botsColors[1].materialDamaged = &own;
    Bot& a = AddBot("A");
    Bot& b = AddBot("B");
    Begin();
    EXPECT_EQ(registry->GetBotMaterialDamaged(&a.object()), &damaged);
    EXPECT_EQ(registry->GetBotMaterialDamaged(&b.object()), &own);
}

TEST_F(RosterRegistry, NamesAreUniqueWhileThePoolLastsThenRepeatWithAWarning) {
    // No bots are added, so the full pool of names is left for the draws below.
    Begin();
    const test::LogSince warnings(engine::LogLevel::Warning);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) names.push_back(registry->GetBotName());
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    // The draws may come in any order, which is why they are sorted; the pool itself must be in
    // sorted order for this comparison to hold.
    EXPECT_EQ(sorted, botData.names);
    EXPECT_TRUE(warnings.lines().empty());
    // The fourth draw finds the pool of three used up: it still returns a name from the list and
    // logs one warning.
    const std::string repeat = registry->GetBotName();
    EXPECT_NE(std::find(botData.names.begin(), botData.names.end(), repeat), botData.names.end());
    ASSERT_EQ(warnings.lines().size(), 1u);
    EXPECT_NE(warnings.lines()[0].find("dangerous code here, dont make bot counts in game more than names list"),
              std::string::npos);
}

}  // namespace
