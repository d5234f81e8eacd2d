#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/ListedLevels.h"
#include "tests/support/SimRun.h"

namespace {

// Every level of the shipped level list, with the level play goes on to after it.
struct CampaignLevel {
    std::string scene;
    std::string next;
    int seed;
};

void PrintTo(const CampaignLevel& level, std::ostream* os) {
    *os << level.scene << " seed " << level.seed;
}

std::vector<CampaignLevel> ShippedCampaign(const std::vector<int>& seeds) {
    const std::vector<std::string> order = test::ListedLevels();
    std::vector<CampaignLevel> levels;
    for (std::size_t i = 0; i < order.size(); ++i)
        for (int seed : seeds) levels.push_back({order[i], i + 1 < order.size() ? order[i + 1] : order.front(), seed});
    return levels;
}

// The autopilot plays each shipped level to its end: the match ends by itself, no bot stands about, and the
// campaign goes on in list order, from the last level back to the first.
class CampaignSimTest : public test::SimRun, public ::testing::WithParamInterface<CampaignLevel> {};

TEST_P(CampaignSimTest, TheMatchEndsByItselfAndTheNextLevelOfTheCampaignIsAskedFor) {
    const CampaignLevel& level = GetParam();
    const auto trace = dir / "trace.jsonl";
    const Result r = Run(Sim("--level " + level.scene + " --autoplay --until-next-level --seconds 300 --seed " +
                             std::to_string(level.seed) + " --trace " + trace.string()));
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json summary = LastLine(r.out);
    EXPECT_EQ(summary["nextLevel"], level.next);
    EXPECT_LT(summary["longestBotIdle"]["seconds"].get<double>(), 10.0) << summary["longestBotIdle"];
    int gameOvers = 0;
    for (const auto& line : TraceLines(trace)) gameOvers += line.value("event", "") == "OnGameOver";
    EXPECT_GE(gameOvers, 1) << "the next level came without a game over";
}

INSTANTIATE_TEST_SUITE_P(Shipped, CampaignSimTest, ::testing::ValuesIn(ShippedCampaign({1, 2})),
                         [](const ::testing::TestParamInfo<CampaignLevel>& info) {
                             return info.param.scene + "_seed" + std::to_string(info.param.seed);
                         });

}  // namespace
