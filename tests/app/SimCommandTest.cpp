/*
 * Drives the sim, check, levels and help commands through Run and judges each by its exit code,
 * its printed output and the files it leaves in the test's folder `dir`. Sim runs keep progress
 * and baked meshes under dir/data, which outlives a single run, so tests that compare two runs
 * first clear whatever must not carry over. Traces and state dumps are JSON that the tests parse
 * or compare byte for byte. A parameterised suite feeds malformed levels to both check and sim and
 * expects the same complaint from each.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/SimRun.h"

namespace {

namespace fs = std::filesystem;

class SimCommandTest : public test::SimRun {};

TEST_F(SimCommandTest, FirstPushStartsTheMatchOnTheFirstStepAtOrAfterItAndMovesThePlayerAtSpeed) {
    const auto input = File("walk.jsonl", "{\"t\": 1.0, \"joy\": [0, 1]}\n");
    const auto trace = dir / "t.jsonl", state = dir / "state.json";
    const Result r = Run(Sim("--level " + TestLevel("walk_arena") + " --seconds 3 --input " + input.string() +
                             " --trace " + trace.string() + " --state " + state.string()));
    ASSERT_EQ(r.code, 0) << r.err;

    std::vector<nlohmann::json> started;
    for (const auto& l : TraceLines(trace))
        if (l.value("event", "") == "OnGameStarted") started.push_back(l);
    // ASSERT rather than EXPECT, because started[0] is read right after and an empty list has no
    // such element.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["frame"], 60);  // t = 1.0: a frame with a physics step
    EXPECT_NEAR(started[0]["t"].get<double>(), 1.0, 1e-6);

    const auto scene = nlohmann::json::parse(Slurp(state));
    for (const auto& o : scene["objects"]) {
        if (o["name"] != "Player") continue;
        // 5 units/s from t = 1.0 to 3.0 along world forward (+z), within one physics step.
        EXPECT_NEAR(o["position"][2].get<double>(), 10.0, 0.11);
        // The stick [0, 1] has no sideways part, so x has to stay where it began.
        EXPECT_NEAR(o["position"][0].get<double>(), 0.0, 1e-5);
    }
    const auto summary = LastLine(r.out);
    // 3 seconds at 60 frames each; the same rate puts t = 1.0 on frame 60 above.
    EXPECT_EQ(summary["frames"], 180);
    EXPECT_EQ(summary["level"], TestLevel("walk_arena"));
    EXPECT_TRUE(summary["nextLevel"].is_null());
}

TEST_F(SimCommandTest, SameSeedAndInputGiveByteIdenticalTraces) {
    const auto input = File("walk.jsonl", "{\"t\": 0.5, \"joy\": [0.3, 0.2]}\n{\"t\": 1.5, \"joy\": [-1, 0]}\n");
    for (const char* name : {"a.jsonl", "b.jsonl"}) {
        // Clears progress and cache alike, so the second run begins as blank as the first.
        // Anything the first run saved could otherwise change what the second one plays.
        fs::remove_all(dir / "data");
        ASSERT_EQ(Run(Sim("--level new_lvl_2 --seconds 3 --seed 7 --input " + input.string() + " --trace " +
                          (dir / name).string()))
                      .code,
                  0);
    }
    const std::string a = Slurp(dir / "a.jsonl");
    // Two empty traces would also compare equal, so the first must be shown to hold something.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, Slurp(dir / "b.jsonl"));
}

// The first run bakes the level's navigation mesh into the data folder's cache; a run that reads it back
// plays exactly the same (fresh progress each time, the cache kept).
TEST_F(SimCommandTest, ARunReadingTheBakedMeshFromTheCacheTracesTheSame) {
    const auto input = File("walk.jsonl", "{\"t\": 0.5, \"joy\": [0.3, 0.2]}\n{\"t\": 1.5, \"joy\": [-1, 0]}\n");
    for (const char* name : {"built.jsonl", "cached.jsonl"}) {
        // Only the progress goes; the cache stays, so the second pass finds the mesh the first one
        // baked. On the first pass there may be no file yet, which fs::remove reports by returning
        // false, not by an error.
        fs::remove(dir / "data" / "progress.json");
        ASSERT_EQ(Run(Sim("--level new_lvl_2 --seconds 3 --seed 7 --input " + input.string() + " --trace " +
                          (dir / name).string()))
                      .code,
                  0);
        // One entry after the first run shows that the mesh was stored. Still one after the second
        // shows that it did not store another under a different name.
        const auto baked = fs::directory_iterator(dir / "data" / "cache" / "nav");
        EXPECT_EQ(std::distance(baked, fs::directory_iterator{}), 1);
    }
    const std::string built = Slurp(dir / "built.jsonl");
    EXPECT_FALSE(built.empty());
    EXPECT_EQ(built, Slurp(dir / "cached.jsonl"));
}

TEST_F(SimCommandTest, FreshStoreGetsLevelCounterOneFromTheFirstBanner) {
    // Half a second of play is enough for the counter to reach progress.json, which is read only
    // after the program has ended.
    ASSERT_EQ(Run(Sim("--level new_lvl_1 --seconds 0.5")).code, 0);
    const auto store = nlohmann::json::parse(Slurp(dir / "data" / "progress.json"));
    EXPECT_EQ(store["ints"]["LVL_NUMBER_KEY"], 1);
}

TEST_F(SimCommandTest, GarbageStoreIsKeptAsideWithAWarningAndTheGameRuns) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the run starts. An ofstream creates no folders, so dir/data has to exist by now.
    std::ofstream(dir / "data" / "progress.json") << "{{{ not json";
    const Result r = Run(Sim("--level new_lvl_1 --seconds 0.5"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "data" / "progress.json.bad-1"));
    EXPECT_NE(r.err.find("progress.json"), std::string::npos) << r.err;
    // The player's broken file must survive byte for byte under its new name, not just leave an
    // empty marker behind.
    EXPECT_EQ(Slurp(dir / "data" / "progress.json.bad-1"), "{{{ not json");
}

TEST_F(SimCommandTest, NextSceneRequestEndsTheRunWithUntilNextLevel) {
    // No --seconds is given: the level's own request for the next scene has to end the run, which
    // is why the summary must show less than one second.
    const Result r =
        Run(Sim("--level " + std::string(STICKBLAST_TEST_DIR) + "/data/quick_skip.json --until-next-level"));
    ASSERT_EQ(r.code, 0) << r.err;
    const auto summary = LastLine(r.out);
    EXPECT_EQ(summary["nextLevel"], "new_lvl_1");  // a scene in no chapter continues with chapter 1
    EXPECT_LT(summary["seconds"].get<double>(), 1.0);
}

// One malformed level and what the error has to say about it. The label names both the test and
// the file written for it, so labels must be unique and hold only letters, digits and underscores,
// as GoogleTest requires of test names.
struct BadLevel {
    const char* label;
    const char* body;
    const char* path;     // JSON path the message must name
    const char* problem;  // words the message must contain
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLevel. Without it a failure would print the struct as raw bytes.
void PrintTo(const BadLevel& c, std::ostream* os) {
    *os << c.label;
}

// SimRun already brings the GoogleTest fixture base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class BadLevelTest : public test::SimRun, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(BadLevelTest, IsRefusedByCheckAndBySimNamingFilePathAndProblem) {
    const BadLevel& c = GetParam();
    const auto file = File(std::string(c.label) + ".json", c.body);
    // The same file goes through both commands, since --level takes a path as well as a level
    // name. Both must refuse it with the same details.
    for (const std::string& args : {"check " + file.string(), Sim("--level " + file.string())}) {
        const Result r = Run(args);
        EXPECT_NE(r.code, 0) << args;
        // Compares the file name alone, so the message is free to print the folder in whatever
        // form it likes.
        EXPECT_NE(r.err.find(file.filename().string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.path), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
    }
}

// The JSON path goes as deep as the fault: an unknown type is reported at the component,
// /objects/0/components/0, while a bad field, value or reference is reported one step deeper, at
// the field itself.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLevelTest,
    ::testing::Values(
        BadLevel{"unknown_component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "/objects/0/components/0", "Nope"},
        BadLevel{"unknown_field", R"({"objects": [{"name": "A", "components": [{"type": "Man_move", "sped": 3}]}]})",
                 "/objects/0/components/0/sped", "unknown field"},
        BadLevel{"wrong_type", R"({"objects": [{"name": "A", "components": [{"type": "Man_move", "speed": "fast"}]}]})",
                 "/objects/0/components/0/speed", "number"},
        BadLevel{"dangling_reference",
                 R"({"objects": [{"name": "A", "components": [{"type": "Man_move", "main": "@root/Ghost"}]}]})",
                 "/objects/0/components/0/main", "Ghost"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SimCommandTest, BadUsageExitsTwoAndAMissingLevelIsNamed) {
    // Exit code 2 stands for a command line that makes no sense: an unknown option, a missing
    // --level, an unknown command. A level that does not exist is held only to a code other than
    // 0.
    EXPECT_EQ(Run("sim --level new_lvl_1 --bogus").code, 2);
    EXPECT_EQ(Run("sim").code, 2);
    EXPECT_EQ(Run("frobnicate").code, 2);
    const Result missing = Run(Sim("--level no_such_level"));
    EXPECT_NE(missing.code, 0);
    EXPECT_NE(missing.err.find("no_such_level"), std::string::npos) << missing.err;
}

TEST_F(SimCommandTest, HelpPrintsTheUsageAndExitsZeroWhereverItStands) {
    // The third case is a complete sim command with -h at its end: help has to win over playing
    // the level.
    for (const char* args : {"--help", "-h", "sim --level new_lvl_1 -h", "check --help"}) {
        SCOPED_TRACE(args);
        const Result r = Run(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_NE(r.out.find("usage:"), std::string::npos) << r.out;
        // Checked for `check --help` too, so the usage text covers the other commands whichever
        // one was asked about.
        EXPECT_NE(r.out.find("stickblast sim"), std::string::npos);
    }
}

TEST_F(SimCommandTest, LevelsListsTheChaptersInOrderAndShippedFilesCheckClean) {
    const Result levels = Run("levels");
    ASSERT_EQ(levels.code, 0);
    EXPECT_LT(levels.out.find("new_lvl_1"), levels.out.find("new_lvl_2"));
    // Position 0 ties this entry to the very start of the output; the leading line break in the
    // next check ties chapter 3 to the start of a line.
    EXPECT_EQ(levels.out.find("chapter 1 level 1: new_lvl_1 - "), 0u) << levels.out;
    EXPECT_NE(levels.out.find("\nchapter 3 level 1: "), std::string::npos) << levels.out;
    std::istringstream lines(levels.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.find(" - "), std::string::npos) << "no description: " << line;
    const Result check = Run("check");
    EXPECT_EQ(check.code, 0) << check.err;
}

}  // namespace
