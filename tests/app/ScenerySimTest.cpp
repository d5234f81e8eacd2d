#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/SimRun.h"

namespace {

// The barrel level through the real simulator: the player throws straight ahead, into the row of barrels
// down the middle of the arena.
class ScenerySimTest : public test::SimRun {
  protected:
    static constexpr const char* kThrowAhead = "{\"t\": 0.5, \"joy\": [0, 1]}\n{\"t\": 0.6, \"joy\": [0, 0]}\n";

    // The trace and the final state of a run of `seconds`.
    std::pair<std::vector<nlohmann::json>, nlohmann::json> RunFor(double seconds) {
        const auto trace = dir / "trace.jsonl";
        const auto state = dir / "state.json";
        const Result r = Run(Sim("--level new_lvl_barrels --seconds " + std::to_string(seconds) + " --input " +
                                 File("input.jsonl", kThrowAhead).string() + " --trace " + trace.string() +
                                 " --state " + state.string()));
        EXPECT_EQ(r.code, 0) << r.err;
        return {TraceLines(trace), nlohmann::json::parse(Slurp(state))};
    }
    // Barrel name -> (shown, hits left).
    static std::map<std::string, std::pair<bool, int>> Barrels(const nlohmann::json& state) {
        std::map<std::string, std::pair<bool, int>> barrels;
        for (const auto& o : state["objects"]) {
            for (const auto& c : o["components"])
                if (c["type"] == "Explosive")
                    barrels[o["name"].get<std::string>()] = {o["activeSelf"].get<bool>(), c["fields"]["HP"].get<int>()};
        }
        return barrels;
    }
    // The barrels of the middle row that have gone off (hidden).
    static std::vector<std::string> Gone(const nlohmann::json& state) {
        std::vector<std::string> gone;
        for (const auto& [name, barrel] : Barrels(state))
            if (name.rfind("Barrel ", 0) == 0 && name.find(' ', 7) == std::string::npos && !barrel.first)
                gone.push_back(name);
        return gone;
    }
};

TEST_F(ScenerySimTest, OneBombSetsOffTheRowOfBarrelsOneAfterTheOtherInThePlayersName) {
    const std::vector<nlohmann::json> trace = RunFor(4.0).first;
    double landed = -1.0;
    for (const auto& l : trace)
        if (l.value("event", "") == "OnCameraShake" && l["args"]["checkForDist"].get<bool>() && landed < 0.0)
            landed = l["t"].get<double>();
    ASSERT_GT(landed, 0.5) << "the bomb went off";

    // Nearest first: one more barrel gone with every check time.
    const std::vector<std::string> one = Gone(RunFor(landed + 0.15).second);
    EXPECT_EQ(one, std::vector<std::string>{"Barrel 1"});
    const std::vector<std::string> two = Gone(RunFor(landed + 0.27).second);
    EXPECT_EQ(two, (std::vector<std::string>{"Barrel 1", "Barrel 2"}));

    // Half a second on, the whole row has gone off, each barrel once; the flanks stand untouched.
    const double chainOver = landed + 0.6;
    for (const auto& [name, barrel] : Barrels(RunFor(chainOver).second)) {
        const bool row = name.find("west") == std::string::npos && name.find("east") == std::string::npos;
        EXPECT_EQ(barrel.first, !row) << name;
        EXPECT_EQ(barrel.second, row ? 0 : 1) << name;
    }

    // Every hit of the bomb and the chain is in the player's name, and no blast hits one fighter twice.
    std::set<std::pair<double, std::string>> hits;
    for (const auto& l : trace) {
        if (l.value("event", "") != "OnDamageTarget" || l["t"].get<double>() > chainOver) continue;
        EXPECT_EQ(l["args"]["bombOwner"].get<std::string>().rfind("Player#", 0), 0u) << l.dump();
        EXPECT_TRUE(hits.emplace(l["t"].get<double>(), l["args"]["target"].get<std::string>()).second) << l.dump();
    }
    EXPECT_GE(hits.size(), 2u) << "the blasts reached fighters";
}

}  // namespace
