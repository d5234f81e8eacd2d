/*
 * Checks how fight events become points, deaths, rankings and sizes. Tests raise damage, kill and
 * pickup events on the bus and then compare the score manager's parallel lists, in which one index
 * stands for one fighter. Damage and kill events name the victim first and the fighter to be
 * credited last. Tables of cases cover awards and standings, while single tests cover
 * registration, error reports, growth and lists filled in beforehand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/game/score/ScoreFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestName.h"

namespace {

// Bots A and B, then the player, then (unregistered) the boss and a stray fighter; 10 per kill, 2 per damage
// event, 3 per pickup.
class ScoreManagerTest : public test::ScoreFixture {
  public:
    // The order of the Add calls fixes the indices used throughout: A is 0, B is 1 and the player
    // is 2. The boss and the stray get no ScoreTableAdd, so they have no index.
    void SetUp() override {
        a = &AddBot("A");
        b = &AddBot("B");
        me = &AddPlayer();
        boss = &Staged("Boss", "BOSS");
        stray = &Staged("Stray", "Bot");
        rune = &Staged("Rune");
        scores->kill = 10;
        scores->damageTarget = 2;
        scores->runePickup = 3;
        Begin();
    }
    // Counts matching lines only, because the recorder also listens to OnGamersPlaceAtWin.
    long Changes() const {
        long n = 0;
        for (const auto& line : recorder->lines()) n += line == "OnScoreChanged()";
        return n;
    }

    engine::SceneObject *a = nullptr, *b = nullptr, *me = nullptr, *boss = nullptr, *stray = nullptr, *rune = nullptr;
};

TEST_F(ScoreManagerTest, FightersRegisterInStartOrderWithTheirChosenNames) {
    EXPECT_EQ(scores->gamers, (std::vector<engine::SceneObject*>{a, b, me}));
    EXPECT_EQ(scores->nicknames, (std::vector<std::string>{"A", "B", "Me"}));
    EXPECT_EQ(scores->points, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(scores->alive, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(scores->player, me);
    EXPECT_EQ(scores->playerName, "Me");
}

// One case: `raise` fires events on the running fixture, and the other fields give the state
// expected afterwards, starting from zero points and everyone alive.
struct Award {
    const char* what;
    std::function<void(ScoreManagerTest&)> raise;
    std::vector<int> points;  // A, B, Me
    std::vector<bool> alive;
    long changes;
};
// Makes GoogleTest print the case's description instead of its raw bytes.
void PrintTo(const Award& c, std::ostream* os) {
    *os << c.what;
}

class ScoreAwardTest : public ScoreManagerTest, public ::testing::WithParamInterface<Award> {
  public:
    // The stray fighter's cases report it as a set-up error.
    ScoreAwardTest() { test::Log().AllowError("for 'Stray', a fighter without ScoreTableAdd"); }
};

TEST_P(ScoreAwardTest, AwardsPointsAndRecordsDeaths) {
    GetParam().raise(*this);
    EXPECT_EQ(scores->points, GetParam().points);
    EXPECT_EQ(scores->alive, GetParam().alive);
    EXPECT_EQ(Changes(), GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(
    Events, ScoreAwardTest,
    ::testing::Values(
        Award{"damage whatever its amount",
              [](auto& t) { t.bus->DamageTarget(t.b, 5, t.a); },
              {2, 0, 0},
              {true, true, true},
              1},
        Award{"finishing blow",
              [](auto& t) {
                  // 2 for the damage and 10 for the kill make 12, with one change reported for
                  // each event.
                  t.bus->DamageTarget(t.b, 1, t.me);
                  t.bus->TargetKiiledBy(t.b, t.me);
              },
              {0, 0, 12},
              {true, false, true},
              2},
        Award{"pickup", [](auto& t) { t.bus->RuneTakenBy(t.rune, t.b); }, {0, 3, 0}, {true, true, true}, 1},
        Award{"self damage allowed",
              [](auto& t) {
                  // Self damage is let through by the bus here, yet it earns nothing and reports
                  // no change.
                  t.bus->UnitCanDmgHimself = true;
                  t.bus->DamageTarget(t.a, 1, t.a);
              },
              {0, 0, 0},
              {true, true, true},
              0},
        Award{"boss damages and kills",
              [](auto& t) {
                  // Events credited to the boss leave the table as it was: even after the kill, A
                  // stays marked alive and no change is reported. Compare the stray's kill below,
                  // which does mark A dead.
                  t.bus->DamageTarget(t.a, 1, t.boss);
                  t.bus->TargetKiiledBy(t.a, t.boss);
                  t.bus->RuneTakenBy(t.rune, t.boss);
              },
              {0, 0, 0},
              {true, true, true},
              0},
        Award{"boss killed", [](auto& t) { t.bus->TargetKiiledBy(t.boss, t.a); }, {10, 0, 0}, {true, true, true}, 1},
        Award{"stray fighter scores",
              [](auto& t) {
                  // An unregistered fighter has no line to credit, so neither event counts as a
                  // change.
                  t.bus->DamageTarget(t.a, 1, t.stray);
                  t.bus->RuneTakenBy(t.rune, t.stray);
              },
              {0, 0, 0},
              {true, true, true},
              0},
        Award{"stray fighter kills",
              [](auto& t) { t.bus->TargetKiiledBy(t.a, t.stray); },
              {0, 0, 0},
              {false, true, true},
              1},
        Award{"stray fighter killed",
              [](auto& t) { t.bus->TargetKiiledBy(t.stray, t.b); },
              {0, 10, 0},
              {true, true, true},
              1},
        Award{"points at the limit stay there",
              [](auto& t) {
                  // The kill takes A from 0 to the highest int; the damage award and the pickup of
                  // 3 would overflow it, so the sum is held there. The changes are still reported,
                  // one for each of the three events.
                  t.scores->kill = std::numeric_limits<int>::max();
                  t.scores->damageTarget = std::numeric_limits<int>::max();
                  t.bus->TargetKiiledBy(t.b, t.a);
                  t.bus->DamageTarget(t.me, 1, t.a);
                  t.bus->RuneTakenBy(t.rune, t.a);
              },
              {std::numeric_limits<int>::max(), 0, 0},
              {true, false, true},
              3},
        Award{"negative awards stop at the lowest",
              [](auto& t) {
                  // The first pickup reaches the lowest int exactly, and the second would pass
                  // below it.
                  t.scores->runePickup = std::numeric_limits<int>::min();
                  t.bus->RuneTakenBy(t.rune, t.me);
                  t.bus->RuneTakenBy(t.rune, t.me);
              },
              {0, 0, std::numeric_limits<int>::min()},
              {true, true, true},
              2}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in parameter names, so only letters and digits are
        // kept: "finishing blow" becomes "finishingblow".
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST_F(ScoreManagerTest, AStrayFighterIsReportedOnceAsASetUpError) {
    test::Log().ExpectError("for 'Stray', a fighter without ScoreTableAdd");
    // Two different events involve the stray, but a single error line is expected for both.
    bus->DamageTarget(a, 1, stray);
    bus->TargetKiiledBy(a, stray);
    const std::vector<std::string> errors = test::Log().Lines(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Stray"), std::string::npos) << errors[0];
}

// Points and alive are listed as A, B, Me. The ranking holds fighter indices, best first, and
// counts the dead as well; the top scorer is picked from the living. With points 9, 5, 5 and A
// dead, the top is B (1) while the ranking still begins with A (0).
struct Standing {
    const char* what;
    std::vector<int> points;
    std::vector<bool> alive;
    int top;  // index of the top scorer, -1 for none
    std::vector<int> ranking;
};
void PrintTo(const Standing& c, std::ostream* os) {
    *os << c.what;
}

class TopScorerTest : public ScoreManagerTest, public ::testing::WithParamInterface<Standing> {};

TEST_P(TopScorerTest, LivingLeaderWinsAndTiesGoToTheEarlierRegistered) {
    scores->points = GetParam().points;
    scores->alive = GetParam().alive;
    EXPECT_EQ(scores->GetTopScoreGamer(), GetParam().top < 0 ? nullptr : scores->gamers[GetParam().top]);
    EXPECT_EQ(scores->Ranking(), GetParam().ranking);
}

// The negative case shows that a leader need not have more than zero points: -3 beats -5 and
// -1000.
INSTANTIATE_TEST_SUITE_P(Standings, TopScorerTest,
                         ::testing::Values(Standing{"leader", {1, 7, 3}, {true, true, true}, 1, {1, 2, 0}},
                                           Standing{"tie", {5, 5, 5}, {true, true, true}, 0, {0, 1, 2}},
                                           Standing{"tie behind", {1, 5, 5}, {true, true, true}, 1, {1, 2, 0}},
                                           Standing{"dead leader", {9, 5, 5}, {false, true, true}, 1, {0, 1, 2}},
                                           Standing{"all dead", {9, 5, 5}, {false, false, false}, -1, {0, 1, 2}},
                                           Standing{"negative", {-5, -1000, -3}, {true, true, true}, 2, {2, 0, 1}}),
                         test::ByWhat());

TEST_F(ScoreManagerTest, FightersGrowWithTheirPointsUpToTwiceTheBaseSize) {
    scores->increaseSize = true;
    scores->damageTarget = 50;
    scores->kill = 150;
    const auto scale = [&] { return a->transform().localScale().x; };
    // The sizes follow 1.4 × (1 + points / 100), with the factor held at 2: 0 points give 1.4 and
    // 50 give 2.1.
    bus->DamageTarget(b, 1, a);
    EXPECT_FLOAT_EQ(scale(), 1.4f);  // the points before this award: 0
    bus->DamageTarget(b, 1, a);
    EXPECT_FLOAT_EQ(scale(), 2.1f);  // 50 points
    // Two damage awards of 50 and a kill of 150 make 250 points; the factor stays at 2, which
    // gives 2.8.
    bus->TargetKiiledBy(b, a);
    EXPECT_FLOAT_EQ(scale(), 2.8f);  // 250 points, past the cap
    // B has scored nothing, so its scale is left at 1 rather than set to 1.4.
    EXPECT_EQ(b->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(ScoreManagerTest, WithoutGrowthScalesStay) {
    bus->DamageTarget(b, 1, a);
    bus->TargetKiiledBy(b, a);
    EXPECT_EQ(a->transform().localScale(), glm::vec3(1.0f));
}

// A scene file may list fighters itself (the lists are fields); each list then holds a line for each of them,
// so scoring one never reads or writes past the end of a list.
class ScoreListsFromTheFileTest : public test::ScoreFixture {};

TEST_F(ScoreListsFromTheFileTest, EveryListHasALineForEachListedFighter) {
    engine::SceneObject& listed = Staged("Listed", "Bot");
    engine::SceneObject& victim = Staged("Victim", "Bot");
    // Two fighters but one score are listed before the start. The missing entries are filled in by
    // the time Begin() returns: the victim starts at 0, and the listed fighter ends with 5 + 2 +
    // 10 = 17.
    scores->gamers = {&listed, &victim};
    scores->points = {5};
    scores->damageTarget = 2;
    scores->kill = 10;
    Begin();
    bus->DamageTarget(&victim, 1, &listed);
    bus->TargetKiiledBy(&victim, &listed);
    EXPECT_EQ(scores->points, (std::vector<int>{17, 0}));
    EXPECT_EQ(scores->alive, (std::vector<bool>{true, false}));
    EXPECT_EQ(scores->nicknames.size(), 2u);
}

}  // namespace
