/*
 * Runs the simulator on one level from the command line and judges it by the trace and the final
 * state it writes. Equal seeds must give equal output, while a different seed must send at least
 * one walker elsewhere. The walkers are picked out of the state by name, so runs can be compared
 * walker by walker.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/SimRun.h"

namespace {

namespace fs = std::filesystem;

// Runs the simulator on the test arena, whose walkers pick random destinations.
class TestArenaTest : public test::SimRun {
  protected:
    // The final state of a run of `seconds` with `seed`; its trace goes to `trace`.
    nlohmann::json RunArena(int seed, const std::string& trace, double seconds = 6.0) {
        const fs::path level = fs::path(STICKBLAST_TEST_DIR).parent_path() / "assets" / "levels" / "test_arena.json";
        // The state file is named after the trace, so several runs within one test do not
        // overwrite each other's results.
        const fs::path state = dir / ("state-" + trace + ".json");
        const Result r =
            Run(Sim("--level " + level.string() + " --seconds " + std::to_string(seconds) + " --seed " +
                    std::to_string(seed) + " --trace " + (dir / trace).string() + " --state " + state.string()));
        EXPECT_EQ(r.code, 0) << r.err;
        return nlohmann::json::parse(Slurp(state));
    }
    static std::map<std::string, glm::vec3> Walkers(const nlohmann::json& state) {
        std::map<std::string, glm::vec3> out;
        for (const auto& o : state["objects"]) {
            const std::string name = o["name"];
            // A match at position 0 means that the name begins with the prefix, so other objects
            // are left out.
            if (name.rfind("Walker", 0) == 0)
                out[name] = {o["position"][0].get<float>(), o["position"][1].get<float>(),
                             o["position"][2].get<float>()};
        }
        return out;
    }
};

TEST_F(TestArenaTest, SameSeedGivesTheSameTraceAndFinalState) {
    const nlohmann::json a = RunArena(11, "a.jsonl");
    const nlohmann::json b = RunArena(11, "b.jsonl");
    EXPECT_EQ(a, b);
    // Compares the whole trace text, so a difference part way through is caught even if both runs
    // end alike.
    EXPECT_EQ(Slurp(dir / "a.jsonl"), Slurp(dir / "b.jsonl"));
}

TEST_F(TestArenaTest, WalkersRoamTheFloorAndTheSeedDecidesWhere) {
    // A run of 0.05 seconds with the same seed stands in for the starting positions.
    const auto start = Walkers(RunArena(11, "start.jsonl", 0.05));
    const auto one = Walkers(RunArena(11, "one.jsonl"));
    const auto other = Walkers(RunArena(12, "other.jsonl"));
    ASSERT_EQ(one.size(), 6u);
    bool differ = false;
    for (const auto& [name, p] : one) {
        EXPECT_GT(glm::distance(p, start.at(name)), 1.0f) << name;
        EXPECT_NEAR(p.y, 0.0f, 0.05f) << name;  // on the floor
        EXPECT_LT(std::abs(p.x), 14.0f) << name;
        EXPECT_LT(std::abs(p.z), 14.0f) << name;
        // One walker more than half a unit away is enough, since some may end near the same spot
        // under both seeds.
        differ = differ || glm::distance(p, other.at(name)) > 0.5f;
    }
    EXPECT_TRUE(differ);
}

}  // namespace
