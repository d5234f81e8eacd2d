#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/FrameStepper.h"
#include "tests/support/SimRun.h"
#include "tests/support/TestName.h"

namespace {

using test::kFrame;

// Whole matches through the real simulator: the shipped levels and the small levels of tests/data.
class MatchSimTest : public test::SimRun {
  protected:
    struct Run_ {
        std::vector<nlohmann::json> trace;
        nlohmann::json summary;
    };

    // Runs `level` (a shipped name or a file) with an input script for at most `seconds`.
    Run_ Play(const std::string& level, const std::string& input, double seconds, bool untilNextLevel = false) {
        const auto trace = dir / "trace.jsonl";
        const Result r = Run(Sim("--level " + level + " --seconds " + std::to_string(seconds) + Input(input) +
                                 " --trace " + trace.string() + (untilNextLevel ? " --until-next-level" : "")));
        EXPECT_EQ(r.code, 0) << r.err;
        return {TraceLines(trace), LastLine(r.out)};
    }
    // A whole match of `level` played by the autopilot, until the next level is asked for.
    Run_ Autoplay(const std::string& level, int seed) {
        const auto trace = dir / "trace.jsonl";
        const Result r = Run(Sim("--level " + level + " --autoplay --until-next-level --seconds 300 --seed " +
                                 std::to_string(seed) + " --trace " + trace.string()));
        EXPECT_EQ(r.code, 0) << r.err;
        return {TraceLines(trace), LastLine(r.out)};
    }
    // The scene as it stands after `seconds`.
    nlohmann::json StateAt(const std::string& level, const std::string& input, double seconds) {
        const auto state = dir / "state.json";
        const Result r = Run(Sim("--level " + level + " --seconds " + std::to_string(seconds) + Input(input) +
                                 " --state " + state.string()));
        EXPECT_EQ(r.code, 0) << r.err;
        return nlohmann::json::parse(Slurp(state));
    }
    std::string Input(const std::string& input) {
        return input.empty() ? "" : " --input " + File("input.jsonl", input).string();
    }

    static std::vector<nlohmann::json> Events(const std::vector<nlohmann::json>& trace, const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const auto& l : trace)
            if (l.value("event", "") == name) found.push_back(l);
        return found;
    }
    static double TimeOf(const std::vector<nlohmann::json>& trace, const std::string& name) {
        const auto found = Events(trace, name);
        EXPECT_FALSE(found.empty()) << name << " never raised";
        return found.empty() ? -1.0 : found.front()["t"].get<double>();
    }
    // The first object of that name (objects are listed in hierarchy order).
    static const nlohmann::json& Object(const nlohmann::json& state, const std::string& name) {
        for (const auto& o : state["objects"])
            if (o["name"] == name) return o;
        static const nlohmann::json none;
        ADD_FAILURE() << "no object " << name;
        return none;
    }
    static const nlohmann::json& Fields(const nlohmann::json& object, const std::string& type) {
        for (const auto& c : object["components"])
            if (c["type"] == type) return c["fields"];
        static const nlohmann::json none;
        ADD_FAILURE() << object["name"] << " has no " << type;
        return none;
    }
    static std::vector<std::string> Targets(const std::vector<nlohmann::json>& events) {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e["args"]["target"].get<std::string>());
        return names;
    }
};

// An arena with a 50 s countdown and nobody but the player in it.
const std::string kCountdownArena = test::SimRun::TestLevel("countdown_arena");
// A tap to the right at t = 1: the first move, and a bomb thrown away from the player.
const std::string kTapRight = "{\"t\": 1.0, \"joy\": [1, 0]}\n{\"t\": 1.2, \"joy\": [0, 0]}\n";

TEST_F(MatchSimTest, TheCountdownLabelReadsFiftyThenFortyNineAndTurnsTheLowTimeColourAtTen) {
    const double start = TimeOf(Play(kCountdownArena, kTapRight, 1.5).trace, "OnGameStarted");
    ASSERT_NEAR(start, 1.0, kFrame);
    struct Case {
        double at;
        const char* text;
        bool lowTime;
    };
    for (const Case& c : {Case{start - 0.1, "0:50", false}, Case{start + 1.0 + kFrame, "0:49", false},
                          Case{start + 39.5, "0:11", false}, Case{start + 40.0 + kFrame, "0:10", true}}) {
        SCOPED_TRACE(c.text);
        const auto label = Fields(Object(StateAt(kCountdownArena, kTapRight, c.at), "Timer"), "Text");
        EXPECT_EQ(label["text"], c.text);
        const std::vector<double> lowTimeColour = {1.0, 0.25, 0.2, 1.0}, white = {1.0, 1.0, 1.0, 1.0};
        const auto colour = label["color"].get<std::vector<double>>();
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(colour[i], c.lowTime ? lowTimeColour[i] : white[i], 1e-6) << i;
    }
}

TEST_F(MatchSimTest, TheTimerRunsOutFiftySecondsAfterTheFirstMoveAndTheNextLevelComesSixteenLater) {
    const Run_ run = Play(kCountdownArena, kTapRight, 120, true);
    const double start = TimeOf(run.trace, "OnGameStarted");
    const double over = TimeOf(run.trace, "OnTimerOver");
    EXPECT_NEAR(over - start, 50.0, kFrame);
    EXPECT_NEAR(TimeOf(run.trace, "OnAllHappy") - over, 0.5, kFrame);
    EXPECT_NEAR(TimeOf(run.trace, "OnGameOver") - over, 3.0, kFrame);
    EXPECT_NEAR(run.summary["seconds"].get<double>() - over, 16.0, kFrame);
    EXPECT_FALSE(run.summary["nextLevel"].is_null());
    EXPECT_TRUE(Events(run.trace, "OnPlayerDeath").empty());
}

// The team level can stall when the last enemy and the player keep missing each other: its countdown ends it.
TEST_F(MatchSimTest, TheTeamLevelCountsDownNinetySecondsFromTheFirstMove) {
    const auto label = [&](double t) {
        return Fields(Object(StateAt("new_lvl_4", kTapRight, t), "Timer"), "Text")["text"];
    };
    EXPECT_EQ(label(0.5), "1:30");
    EXPECT_EQ(label(2.0 + kFrame), "1:29");
}

TEST_F(MatchSimTest, ABombHeldPastItsHoldTimeExplodesInTheHandAndStunsThePlayerForTheStunDuration) {
    // Running round a square keeps the joystick pushed, so the bomb made at the first move is never thrown.
    const std::string square =
        "{\"t\": 1.0, \"joy\": [1, 0]}\n{\"t\": 2.0, \"joy\": [0, 1]}\n"
        "{\"t\": 3.0, \"joy\": [-1, 0]}\n{\"t\": 4.0, \"joy\": [0, -1]}\n";
    const Run_ run = Play(kCountdownArena, square, 6);
    const double start = TimeOf(run.trace, "OnGameStarted");
    const auto stuns = Events(run.trace, "OnPlayerStunned");
    ASSERT_EQ(stuns.size(), 2u);
    EXPECT_TRUE(stuns[0]["args"]["state"].get<bool>());
    EXPECT_FALSE(stuns[1]["args"]["state"].get<bool>());
    const double stunned = stuns[0]["t"].get<double>();
    EXPECT_NEAR(stunned - start, 3.0, 2 * kFrame);                    // the weapon's hold time
    EXPECT_NEAR(stuns[1]["t"].get<double>() - stunned, 1.0, kFrame);  // stunDuration
    EXPECT_TRUE(Events(run.trace, "OnVibrateCreate").empty()) << "nothing was thrown";

    const auto state = StateAt(kCountdownArena, square, stunned + 0.3);
    const auto& bomb = Object(state, "Bomb");
    const auto& player = Object(state, "Player");
    EXPECT_FALSE(bomb["activeSelf"].get<bool>()) << "the bomb exploded";
    const double dx = bomb["position"][0].get<double>() - player["position"][0].get<double>();
    const double dz = bomb["position"][2].get<double>() - player["position"][2].get<double>();
    EXPECT_LT(std::hypot(dx, dz), 1.0) << "it went off at the hand";
}

TEST_F(MatchSimTest, AThrownBombDetonatesAtItsFirstFloorContactAndItsBlastLandsOnceCheckTimeLater) {
    const std::string throwAhead = "{\"t\": 0.5, \"joy\": [0, 1]}\n{\"t\": 0.6, \"joy\": [0, 0]}\n";
    const Run_ run = Play(TestLevel("throw_range"), throwAhead, 3);
    const double thrown = TimeOf(run.trace, "OnVibrateCreate");
    double landed = -1.0;
    for (const auto& shake : Events(run.trace, "OnCameraShake"))
        if (shake["args"]["checkForDist"].get<bool>()) landed = shake["t"].get<double>();
    ASSERT_GT(landed, thrown);

    // Each dummy beside the landing point is hit once, all on the frame of the explosion.
    const auto hits = Events(run.trace, "OnDamageTarget");
    ASSERT_FALSE(hits.empty());
    auto names = Targets(hits);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a dummy was hit twice";
    for (const auto& h : hits) EXPECT_NEAR(h["t"].get<double>(), landed, 1e-6);

    // Before the check time the bomb is still falling with its blast hidden; at its end the blast has been
    // shown for a while with the bomb resting on the floor.
    const auto falling = StateAt(TestLevel("throw_range"), throwAhead, landed - 0.1 - 3 * kFrame);
    EXPECT_FALSE(Object(falling, "Blast")["activeInHierarchy"].get<bool>());
    EXPECT_GT(Object(falling, "Bomb")["position"][1].get<double>(), 0.3);
    const auto detonated = StateAt(TestLevel("throw_range"), throwAhead, landed - kFrame);
    EXPECT_TRUE(Object(detonated, "Blast")["activeInHierarchy"].get<bool>());
    EXPECT_NEAR(Object(detonated, "Bomb")["position"][1].get<double>(), 0.25, 0.05);
}

TEST_F(MatchSimTest, AFighterThatStaysInABlastIsDamagedOnceAndOneThatWalksOutBeforeTheCheckTimeIsNot) {
    // The dropped bomb's blast waits a whole second; the player walks out of it at once.
    const Run_ run = Play(TestLevel("blast_walkout"), "{\"t\": 0.4, \"joy\": [0, -1]}\n", 1.5);
    // Names without their ids: the ids move whenever the player's template gains a part.
    for (const char* event : {"OnDamageTarget", "OnPushTarget"}) {
        std::vector<std::string> names = Targets(Events(run.trace, event));
        for (std::string& name : names) name = name.substr(0, name.find('#'));
        EXPECT_EQ(names, std::vector<std::string>{"Dummy"}) << event;
    }
}

// A bomb goes off a unit in front of the standing player at 1 s (its blast lands 0.1 s later): the push throws
// the body a couple of body widths (0.8 each) back with a hop of about its height, and it comes down again.
TEST_F(MatchSimTest, ABlastAUnitAwayThrowsAFighterACoupleOfBodyWidthsAndItComesDown) {
    const std::string nudge = "{\"t\": 0.3, \"joy\": [0, -1]}\n{\"t\": 0.32, \"joy\": [0, 0]}\n";
    const auto at = [&](double t) { return Object(StateAt(TestLevel("knockback"), nudge, t), "Player"); };
    const double before = at(1.05)["position"][2].get<double>();
    const nlohmann::json high = at(1.7);
    const nlohmann::json down = at(3.0);
    EXPECT_GT(high["position"][1].get<double>(), 1.0);
    EXPECT_LT(high["position"][1].get<double>(), 2.5);
    const double thrown = before - down["position"][2].get<double>();
    EXPECT_GT(thrown, 1.3);
    EXPECT_LT(thrown, 3.0);
    EXPECT_NEAR(down["position"][1].get<double>(), 0.0, 0.05);
    EXPECT_EQ(Fields(down, "RigidBody")["drag"], 4.0) << "the running drag is back once down";
}

TEST_F(MatchSimTest, AfterGameOverABlastStillShowsItsExplosionButDamagesAndPushesNothing) {
    const std::string walkAway = "{\"t\": 0.5, \"joy\": [0, -1]}\n{\"t\": 0.7, \"joy\": [0, 0]}\n";
    const Run_ run = Play(TestLevel("blast_after_game_over"), walkAway, 7);
    const double over = TimeOf(run.trace, "OnGameOver");
    bool exploded = false;
    for (const auto& shake : Events(run.trace, "OnCameraShake"))
        exploded =
            exploded || (shake["t"].get<double>() > over && std::abs(shake["args"]["pos"][2].get<double>()) < 0.1);
    EXPECT_TRUE(exploded) << "the resting bomb's explosion after game over";
    EXPECT_TRUE(Events(run.trace, "OnDamageTarget").empty());
    EXPECT_TRUE(Events(run.trace, "OnPushTarget").empty());
    const auto state = StateAt(TestLevel("blast_after_game_over"), walkAway, 7);
    EXPECT_FALSE(Object(state, "Resting")["activeSelf"].get<bool>());
    EXPECT_TRUE(Object(state, "Explosion")["activeInHierarchy"].get<bool>());
}

TEST_F(MatchSimTest, APlayerKilledByDamageEndsTheMatchLikeAWonOneOnTheSameTimeline) {
    const std::string move = "{\"t\": 0.3, \"joy\": [0, 1]}\n{\"t\": 0.4, \"joy\": [0, 0]}\n";
    const Run_ run = Play(TestLevel("player_death"), move, 30, true);
    ASSERT_EQ(Events(run.trace, "OnPlayerDeath").size(), 1u);
    const double died = TimeOf(run.trace, "OnPlayerDeath");
    EXPECT_EQ(Targets(Events(run.trace, "OnTargetKiiledBy")), std::vector<std::string>{"Player#3"});
    EXPECT_NEAR(TimeOf(run.trace, "OnGameOver") - died, 3.0, kFrame);
    EXPECT_EQ(Events(run.trace, "OnGameOver").size(), 1u);
    EXPECT_NEAR(run.summary["seconds"].get<double>() - died, 16.0, kFrame);
    EXPECT_EQ(run.summary["nextLevel"], "new_lvl_1");  // where the won match of blast_after_game_over goes too

    // The results table appears 3 s after game over.
    for (const auto& [at, shown] : {std::pair{died + 6.0 - 0.05, false}, std::pair{died + 6.0 + 0.05, true}}) {
        const auto state = StateAt(TestLevel("player_death"), move, at);
        EXPECT_EQ(Object(state, "Results")["activeSelf"].get<bool>(), shown) << at;
    }
    const Run_ won = Play(TestLevel("blast_after_game_over"), move, 30, true);
    EXPECT_EQ(won.summary["nextLevel"], run.summary["nextLevel"]);
}

TEST_F(MatchSimTest, ABombThatFallsIntoTheWaterIsDeactivatedAndNeverBlasts) {
    const Run_ run = Play(TestLevel("bomb_in_water"), "", 4);
    EXPECT_TRUE(Events(run.trace, "OnCameraShake").empty());
    const auto state = StateAt(TestLevel("bomb_in_water"), "", 4);  // its timed detonation was due at 2 s
    EXPECT_FALSE(Object(state, "Overboard")["activeSelf"].get<bool>());
    EXPECT_FALSE(Object(state, "Blast")["activeInHierarchy"].get<bool>());
}

// Bot matches played by the autopilot: they end by themselves, the bots fight, and none of them stands about.
bool ByBot(const nlohmann::json& e) {
    return e["args"]["bombOwner"].get<std::string>().starts_with("Bot ");
}
bool OfBot(const nlohmann::json& e) {
    return e["args"]["target"].get<std::string>().starts_with("Bot ");
}

class BotMatchSimTest : public MatchSimTest, public ::testing::WithParamInterface<int> {
  protected:
    static void ExpectBotsFoughtAndKeptMoving(const Run_& run) {
        const auto hits = Events(run.trace, "OnDamageTarget");
        EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), ByBot)) << "no bot ever hit anybody";
        EXPECT_FALSE(Events(run.trace, "OnTargetKiiledBy").empty());
        EXPECT_FALSE(Events(run.trace, "OnGamersPlaceAtWin").empty()) << "no results were built";
        EXPECT_LT(run.summary["longestBotIdle"]["seconds"].get<double>(), 10.0) << run.summary["longestBotIdle"];
    }
};

TEST_P(BotMatchSimTest, AFreeForAllEndsWhenTheLastBotDiesOrThePlayerDoes) {
    const Run_ run = Autoplay("new_lvl_2", GetParam());
    EXPECT_EQ(run.summary["nextLevel"], "new_lvl_barrels");
    ASSERT_EQ(Events(run.trace, "OnGameOver").size(), 1u);
    EXPECT_TRUE(Events(run.trace, "OnTeamWin").empty());
    ExpectBotsFoughtAndKeptMoving(run);
    if (Events(run.trace, "OnPlayerDeath").empty()) {
        // Six bots, killed or fallen: the one whose death leaves three calls the markers, the last one's ends the
        // match.
        std::vector<nlohmann::json> botDeaths;
        for (const auto& e : run.trace) {
            const std::string event = e.value("event", "");
            if ((event == "OnTargetKiiledBy" || event == "OnKiilTargetInstantly") && OfBot(e)) botDeaths.push_back(e);
        }
        ASSERT_EQ(botDeaths.size(), 6u);
        EXPECT_EQ(Events(run.trace, "OnGameOver")[0]["frame"], botDeaths.back()["frame"]);
        ASSERT_EQ(Events(run.trace, "OnCreateBotPointers").size(), 1u);
        EXPECT_EQ(Events(run.trace, "OnCreateBotPointers")[0]["frame"], botDeaths[2]["frame"]);
    }
}

// The player may fall first (the bots aim well), or time may run out; otherwise a team is emptied.
TEST_P(BotMatchSimTest, ATeamMatchEndsWithTheTeamWinWhenATeamIsEmptiedUnlessThePlayerOrTheClockEndsItFirst) {
    const Run_ run = Autoplay("new_lvl_4", GetParam());
    EXPECT_EQ(run.summary["nextLevel"], "new_lvl_5");
    // The last fighters of both sides (the player among them) may fall within moments of each other, each end
    // raising its own game over; they all come together.
    const auto overs = Events(run.trace, "OnGameOver");
    ASSERT_GE(overs.size(), 1u);
    EXPECT_LT(overs.back()["t"].get<double>() - overs.front()["t"].get<double>(), 1.0);
    const bool otherEnd = !Events(run.trace, "OnPlayerDeath").empty() || !Events(run.trace, "OnTimerOver").empty();
    EXPECT_TRUE(otherEnd || !Events(run.trace, "OnTeamWin").empty());
    EXPECT_TRUE(Events(run.trace, "OnCreateBotPointers").empty());
    ExpectBotsFoughtAndKeptMoving(run);
}

TEST_P(BotMatchSimTest, TheCountdownLevelsBotsFightAndItEndsByTheLastBotThePlayerOrTheClock) {
    const Run_ run = Autoplay("new_lvl_3", GetParam());
    EXPECT_EQ(run.summary["nextLevel"], "new_lvl_bricks");
    ASSERT_EQ(Events(run.trace, "OnGameOver").size(), 1u);
    EXPECT_LE(TimeOf(run.trace, "OnGameOver") - TimeOf(run.trace, "OnGameStarted"), 50.0 + 3.0 + kFrame);
    ExpectBotsFoughtAndKeptMoving(run);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotMatchSimTest, ::testing::Values(1, 2, 3),
                         [](const auto& i) { return "seed" + std::to_string(i.param); });

}  // namespace
