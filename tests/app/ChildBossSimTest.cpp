/*
 * Plays whole matches through the simulator and checks the order and timing of what happened.
 * Autoplay runs one level with a fixed seed and returns its event trace and closing summary; the
 * tests then compare events by frame number or by time. Where the end state matters, a test also
 * asks for a state file and counts objects in it by name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/SimRun.h"

namespace {

using nlohmann::json;

// The shipped child and boss levels and a free-for-all's markers, played by the autopilot through the real
// simulator.
class ChildBossSimTest : public test::SimRun {
  protected:
    // `trace` holds the parsed lines of the trace file, and `summary` the last line the simulator
    // printed.
    struct Match {
        std::vector<json> trace;
        json summary;
    };
    // `extra` is appended as it stands, so it must begin with a space. The checks here are EXPECTs
    // because ASSERT cannot be used in a function that returns a value; a failed run therefore
    // still goes on to parse its output.
    Match Autoplay(const std::string& level, int seed, const std::string& extra = "") {
        const auto trace = dir / "trace.jsonl";
        const Result r = Run(Sim("--level " + level + " --autoplay --until-next-level --seconds 300 --seed " +
                                 std::to_string(seed) + " --trace " + trace.string() + extra));
        EXPECT_EQ(r.code, 0) << r.err;
        // A run can exit 0 and still have logged an error, so the log is checked separately.
        EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
        return {TraceLines(trace), LastLine(r.out)};
    }
    // How many objects of the final scene have that name.
    static int Count(const json& scene, const std::string& name) {
        int n = 0;
        for (const json& o : scene.at("objects"))
            if (o["name"] == name) ++n;
        return n;
    }
    // Reading a missing key of a const json is undefined, so the line must carry this argument,
    // and as a string.
    static std::string Arg(const json& line, const char* name) { return line["args"][name].get<std::string>(); }
    // Gives the frame of the first such event, or -1 if there was none. Since -1 is less than any
    // real frame, a "before" check needs proof that the event happened.
    static int Frame(const std::vector<json>& trace, const std::string& event) {
        const auto found = EventsNamed(trace, event);
        return found.empty() ? -1 : found.front()["frame"].get<int>();
    }
};

TEST_F(ChildBossSimTest, FreeingTheThirdChildWinsAndNothingTouchesAChildBeforeItIsFreed) {
    const Match m = Autoplay("child_lvl_1", 1);
    EXPECT_EQ(m.summary["nextLevel"], "boss_lvl_1");
    const auto freed = EventsNamed(m.trace, "OnChildCollected");
    ASSERT_EQ(freed.size(), 3u);
    std::set<std::string> children;
    // The set drops repeats: three events for two children would leave 2.
    for (const json& e : freed) children.insert(Arg(e, "child"));
    EXPECT_EQ(children.size(), 3u) << "each child is freed once";
    // Nothing touches a child before it is freed.
    for (const json& line : m.trace) {
        // Trace lines that are not events, and events aimed at nobody, have no target to compare.
        if (!line.contains("event") || !line["args"].contains("target")) continue;
        const std::string target = Arg(line, "target");
        for (const json& e : freed)
            if (target == Arg(e, "child")) {
                // Strictly later: an event aimed at the child on the very frame it is freed fails
                // as well.
                EXPECT_GT(line["frame"], e["frame"]) << line;
            }
    }
    // The win must fall on the frame of the last freeing, with no delay.
    EXPECT_EQ(Frame(m.trace, "OnTeamWin"), freed.back()["frame"].get<int>());
    // The usual team-win timeline: game over 3 s later, then the results.
    const double win = EventsNamed(m.trace, "OnTeamWin")[0]["t"];
    // With a win at 40.00 s, game over may come from 42.95 s to 43.05 s.
    EXPECT_NEAR(EventsNamed(m.trace, "OnGameOver")[0]["t"].get<double>() - win, 3.0, 0.05);
    EXPECT_FALSE(EventsNamed(m.trace, "OnGamersPlaceAtWin").empty());
}

TEST_F(ChildBossSimTest, TheBossAnnouncesItselfBeforeTheStartRollsBallsAndItsDeathEndsTheMatch) {
    const auto state = dir / "state.json";
    const Match m = Autoplay("boss_lvl_2", 1, " --state " + state.string());
    EXPECT_EQ(m.summary["nextLevel"], "c3_charges");  // the second chapter ends with it
    const int start = Frame(m.trace, "OnGameStarted");
    // Rules out -1 for the boss's announcement. The comparisons below then also prove that the
    // other two events happened, as each must come no earlier than this one.
    ASSERT_GE(Frame(m.trace, "OnIamBOSS"), 0);
    EXPECT_LT(Frame(m.trace, "OnIamBOSS"), start);
    EXPECT_LE(Frame(m.trace, "OnIamBOSS"), Frame(m.trace, "OnThisIsBossLevel"));
    EXPECT_LT(Frame(m.trace, "OnThisIsBossLevel"), start);
    EXPECT_EQ(EventsNamed(m.trace, "OnCreateBOSSPointer").size(), 1u);
    EXPECT_EQ(Count(json::parse(Slurp(state)), "BotMarker"), 1) << "the boss's marker, though the boss starts first";

    const auto bowled = EventsNamed(m.trace, "OnBowlBall_Kill");
    // Without this the loop below could pass by checking nothing.
    ASSERT_FALSE(bowled.empty()) << "no ball ever reached a fighter";
    for (const json& e : bowled) {
        // A flattened fighter loses no hit points first: no damage to it on the frame it is bowled (the boss
        // falls on its face when its last hit point goes).
        if (Arg(e, "target").starts_with("Boss#")) continue;
        for (const json& hit : EventsNamed(m.trace, "OnDamageTarget"))
            if (Arg(hit, "target") == Arg(e, "target")) {
                // Damage on earlier or later frames is allowed; just the frame of the bowling is
                // ruled out.
                EXPECT_NE(hit["frame"], e["frame"]);
            }
    }
    std::vector<json> bossKilled;
    for (const json& e : EventsNamed(m.trace, "OnTargetKiiledBy"))
        if (Arg(e, "target").starts_with("Boss#")) bossKilled.push_back(e);
    // Stops here unless there is exactly one, because the checks below read the first element.
    ASSERT_EQ(bossKilled.size(), 1u) << "seed 1 is a win";
    const auto overs = EventsNamed(m.trace, "OnGameOver");
    ASSERT_EQ(overs.size(), 1u);
    // Here game over shares the frame of the boss's death, unlike the team win, which waits 3 s.
    EXPECT_EQ(overs[0]["frame"], bossKilled[0]["frame"]);
    EXPECT_EQ(Frame(m.trace, "OnAllHappy"), bossKilled[0]["frame"].get<int>());
    EXPECT_FALSE(EventsNamed(m.trace, "OnRebakeNavMesh").empty()) << "a ball or the fallen boss broke a wall";
}

TEST_F(ChildBossSimTest, AFreeForAllMarksItsLastThreeBots) {
    const auto state = dir / "state.json";
    const Match m = Autoplay("new_lvl_1", 1, " --state " + state.string());
    // One event has to account for all three markers; the count below is taken from the state file
    // written by the same run.
    ASSERT_EQ(EventsNamed(m.trace, "OnCreateBotPointers").size(), 1u);
    EXPECT_EQ(Count(json::parse(Slurp(state)), "BotMarker"), 3);
}

}  // namespace
