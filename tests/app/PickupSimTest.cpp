/*
 * Runs the simulator from the command line and checks pickups against what it writes: the event
 * trace, the final scene and the stored progress. StateAt plays scripted stick input for a fixed
 * time, while Autoplay leaves the match to the autopilot until the next level. Events then filters
 * the trace, and Component and Shown look into the scene. Runs within one test share the folder
 * `dir`, so the store left by one run, or by WriteStore, is what the next one starts from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/SimRun.h"

namespace {

// Pickups in shipped levels through the real simulator: the charges level, the runes of new_lvl_2 and its
// gold bars with the store in the run's data folder.
class PickupSimTest : public test::SimRun {
  protected:
    // `summary` is filled from the last line of the run's output. The trace is read into memory
    // before returning, so the next seed can reuse trace.jsonl. EXPECT is used because ASSERT
    // needs a function returning void.
    std::vector<nlohmann::json> Autoplay(const std::string& level, int seed, nlohmann::json& summary) const {
        const auto trace = dir / "trace.jsonl";
        const Result r = Run(Sim("--level " + level + " --autoplay --until-next-level --seconds 300 --seed " +
                                 std::to_string(seed) + " --trace " + trace.string()));
        EXPECT_EQ(r.code, 0) << r.err;
        summary = LastLine(r.out);
        return TraceLines(trace);
    }
    // The scene after `seconds` of `level` (new_lvl_2 by default) with `input`; its trace into `trace`.
    nlohmann::json StateAt(const std::string& input, double seconds, const std::string& level = "new_lvl_2",
                           std::vector<nlohmann::json>* trace = nullptr) const {
        const auto state = dir / "state.json";
        const auto traceFile = dir / "trace.jsonl";
        const Result r = Run(Sim("--level " + level + " --seconds " + std::to_string(seconds) + " --input " +
                                 File("input.jsonl", input).string() + " --state " + state.string() + " --trace " +
                                 traceFile.string()));
        EXPECT_EQ(r.code, 0) << r.err;
        if (trace) *trace = TraceLines(traceFile);
        return nlohmann::json::parse(Slurp(state));
    }
    // Reads the file afresh on each call, so call it after the run in question. Indexing an absent
    // key gives null here, and the comparison then fails.
    nlohmann::json Store() const { return nlohmann::json::parse(Slurp(dir / "data" / "progress.json")); }
    void WriteStore(const std::string& ints) const {
        // `ints` is pasted in as raw JSON, so callers pass a complete object with its braces.
        File("data/progress.json", R"({"version":1,"ints":)" + ints + R"(,"floats":{},"strings":{}})");
    }

    static std::vector<nlohmann::json> Events(const std::vector<nlohmann::json>& trace, const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const auto& l : trace)
            if (l.value("event", "") == name) found.push_back(l);
        return found;
    }
    // The result refers into `state`, so the caller must keep the scene in a variable. An object
    // of the right name without the component does not end the search.
    static const nlohmann::json& Component(const nlohmann::json& state, const std::string& object,
                                           const std::string& type) {
        for (const auto& o : state["objects"])
            if (o["name"] == object)
                for (const auto& c : o["components"])
                    if (c["type"] == type) return c["fields"];
        // Static, so the reference outlives the call. Indexing a field of this const null throws,
        // which ends the test after the failure is recorded.
        static const nlohmann::json none;
        ADD_FAILURE() << "no " << type << " on " << object;
        return none;
    }
    static bool IsRuneEffect(const std::string& event) {
        return event == "OnRuneSpeed" || event == "OnRuneRedBomb" || event == "OnArcaneRune" || event == "OnHealTarget";
    }
    // A missing object is a failure in itself, so EXPECT_FALSE(Shown(...)) cannot pass on a wrong
    // name.
    static bool Shown(const nlohmann::json& state, const std::string& object) {
        for (const auto& o : state["objects"])
            if (o["name"] == object) return o["activeSelf"].get<bool>();
        ADD_FAILURE() << "no object " << object;
        return false;
    }
};

// The player walks forward over new_lvl_2's two gold bars.
const std::string kOverTheBars = "{\"t\": 0.1, \"joy\": [0, 1]}\n{\"t\": 1.4, \"joy\": [0, 0]}\n";

// The player walks over a speed rune, a health rune (at full health) and a red-bomb rune in a row.
TEST_F(PickupSimTest, TheRunesEffectsReachThePlayersOwnComponentsAndAHealthRuneRefusesAnUnhurtPlayer) {
    const std::string walk = "{\"t\": 0.1, \"joy\": [0, 1]}\n{\"t\": 1.3, \"joy\": [0, 0]}\n";
    std::vector<nlohmann::json> trace;
    const auto state = StateAt(walk, 3.0, TestLevel("rune_walk"), &trace);
    EXPECT_EQ(Events(trace, "OnRuneSpeed").size(), 1u);
    EXPECT_EQ(Events(trace, "OnRuneRedBomb").size(), 1u);
    // Two, not three: the health rune asks the player, gets needHeal false and stays in the scene.
    EXPECT_EQ(Events(trace, "OnRuneTaken").size(), 2u);
    ASSERT_EQ(Events(trace, "OnHealthRuneCheckAnswer").size(), 1u);
    EXPECT_FALSE(Events(trace, "OnHealthRuneCheckAnswer")[0]["args"]["needHeal"].get<bool>());
    EXPECT_TRUE(Events(trace, "OnHealTarget").empty());

    EXPECT_FALSE(Shown(state, "Speed rune"));
    EXPECT_TRUE(Shown(state, "Health rune"));
    EXPECT_FALSE(Shown(state, "Red bomb rune"));
    // The walk starts at 0.1 s, so a 5 s bonus cannot end before 5.1 s and still counts at 3.0 s.
    EXPECT_FLOAT_EQ(Component(state, "Player", "Man_move")["movSpdBonus"].get<float>(), 0.4f);
    EXPECT_TRUE(Shown(state, "BombRed")) << "the bomb made after the red-bomb rune";

    const auto later = StateAt(walk, 6.0, TestLevel("rune_walk"));  // the speed rune lasts 5 s
    EXPECT_FLOAT_EQ(Component(later, "Player", "Man_move")["movSpdBonus"].get<float>(), 0.0f);
}

TEST_F(PickupSimTest, OnTheChargesLevelFightersRefillFromPickupsAndEveryMatchEndsByItself) {
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        nlohmann::json summary;
        const auto trace = Autoplay("new_lvl_charges", seed, summary);
        EXPECT_FALSE(summary["nextLevel"].is_null());
        EXPECT_EQ(Events(trace, "OnGameOver").size(), 1u);
        EXPECT_LT(summary["longestBotIdle"]["seconds"].get<double>(), 10.0);
        const auto pickups = Events(trace, "OnBombItemPickup");
        // Otherwise the size comparison below would also pass as 0 == 0.
        EXPECT_FALSE(pickups.empty());
        // Each hand-over follows the fighter's own yes, and the pickup is taken by that fighter.
        EXPECT_EQ(pickups.size(), Events(trace, "OnRuneTaken").size());
        // Until the match ends nobody is full on this level (afterwards the fighters stop taking anything).
        const auto end = Events(trace, "OnGameOver");
        for (const auto& yes : Events(trace, "OnBombRuneCheckAnswer")) {
            // Only strictly earlier frames count: an answer in the same frame as the game over is
            // left out.
            if (end.empty() || yes["frame"] < end[0]["frame"]) {
                EXPECT_TRUE(yes["args"]["needHeal"].get<bool>()) << "no fighter is full on this level";
            }
        }
    }
}

TEST_F(PickupSimTest, OnTheRunesLevelEveryRuneTakenAnnouncesItsEffectForItsTakerOnce) {
    int taken = 0;
    for (int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        nlohmann::json summary;
        const auto trace = Autoplay("new_lvl_2", seed, summary);
        for (std::size_t i = 0; i < trace.size(); ++i) {
            if (trace[i].value("event", "") != "OnRuneTaken") continue;
            ++taken;
            // The effect is raised just before, in the same step (a heal also tells the fighter's hit
            // points).
            std::size_t e = i;
            while (e > 0 && !IsRuneEffect(trace[e - 1].value("event", ""))) --e;
            // `e` stops one past the effect. With the rune taken at index 7, a heal at 5 and the
            // hit points at 6, `e` goes from 7 to 6 and the effect is trace[5]. Zero means the
            // start was reached without finding one.
            ASSERT_GT(e, 0u) << "a rune taken without its effect";
            const auto& effect = trace[e - 1];
            // The walk back has no limit and could reach an earlier rune's effect, so the time and
            // the taker must match too.
            EXPECT_EQ(effect["t"], trace[i]["t"]);
            EXPECT_EQ(effect["args"]["target"], trace[i]["args"]["picker"]);
        }
    }
    EXPECT_GT(taken, 0);
}

TEST_F(PickupSimTest, TwoBarsOnTheSecondLevelStoreTwentyGoldAndTheNextRunStartsWithThem) {
    StateAt(kOverTheBars, 2.0);
    // Each bar is worth 5 + 5 * (2 - 1) = 10 here, so two bars make 20.
    EXPECT_EQ(Store()["ints"]["goldKey"], 2 * (5 + 5 * (2 - 1)));
    EXPECT_EQ(Store()["ints"]["playerCurrentHat_ID"], -1);

    const auto next = StateAt("", 0.5);
    EXPECT_EQ(Component(next, "GoldCounter", "Gold_ui")["mygold"], 20);
    EXPECT_EQ(Component(next, "Amount", "Text")["text"], "20");
    EXPECT_EQ(Component(next, "GoldCounter", "Gold_ui")["lvlNumver"], 2);
}

TEST_F(PickupSimTest, ReachingThePriceBuysTheFirstHatAtOnceAndTheNextRunWearsIt) {
    WriteStore(R"({"LVL_NUMBER_KEY": 3, "goldKey": 35})");
    StateAt(kOverTheBars, 2.0);
    // 35 is below the price of 50. The first bar makes 45 and the second 55, so the hat is bought
    // during the run and 5 remains.
    EXPECT_EQ(Store()["ints"]["goldKey"], 35 + 20 - 50);
    EXPECT_EQ(Store()["ints"]["playerCurrentHat_ID"], 0);

    const auto next = StateAt("", 0.5);
    EXPECT_TRUE(Shown(next, "Cap"));
    EXPECT_FALSE(Shown(next, "TopHat"));
    EXPECT_EQ(Component(next, "Player", "HatAutoBuyer")["curID"], 0);
}

TEST_F(PickupSimTest, AHandEditedStoreNeverStopsTheGameAndKeepsTheOtherKeys) {
    WriteStore(R"({"LVL_NUMBER_KEY": 4, "goldKey": -3, "playerCurrentHat_ID": 40})");
    StateAt("", 1.0);
    // The run writes the store back: the two bad values are replaced, while the level number comes
    // through unchanged.
    EXPECT_EQ(Store()["ints"]["LVL_NUMBER_KEY"], 4);
    EXPECT_EQ(Store()["ints"]["goldKey"], 0);
    EXPECT_EQ(Store()["ints"]["playerCurrentHat_ID"], -1);
}

}  // namespace
