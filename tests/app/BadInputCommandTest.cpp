/*
 * Runs the simulator and the level checker against outputs that cannot be written and input that
 * cannot be used, and holds each to an exit code and to text on its error stream. A test first
 * sets up the failure on disk under `dir`, then runs one command line, then reads the result,
 * because the command meets the files as they stand when it starts. Refused input and failed
 * writes must exit 1. Damaged content in the progress store must still exit 0, so those tests also
 * read the store back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/OffscreenContext.h"
#include "tests/support/SimRun.h"

namespace {

namespace fs = std::filesystem;

class BadInputCommandTest : public test::SimRun {
  protected:
    // Restarts the search one character after each hit, so overlapping matches count: "aa" in
    // "aaa" gives 2. An empty `part` matches at every position and gives the length plus one.
    static long Occurrences(const std::string& text, const std::string& part) {
        long n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    // Tests plant a store here before the run and read it afterwards. An ofstream creates no
    // folders, so `data` must already exist under `dir`.
    fs::path Store() const { return dir / "data" / "progress.json"; }
};

// --- Outputs: a write that fails is an error naming the file, never a success with a truncated file.

struct OutputCase {
    // Becomes the last part of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* label;
    std::string flag;
    // Searched for as a substring of the error stream, so other text may stand around it.
    std::string problem;
};
// GoogleTest finds this through the argument's namespace, so it has to stay beside OutputCase;
// failures then show the label.
void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.label;
}

class FailedOutputTest : public BadInputCommandTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(FailedOutputTest, ExitsOneNamingTheFile) {
    const Result r = Run(Sim("--level new_lvl_1 --seconds 0.5 " + GetParam().flag));
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().problem), std::string::npos) << r.err;
}

// The rows cover both moments a write can fail. On Linux /dev/full opens normally and refuses the
// data, so only a check of the writes themselves notices; a path in a missing folder fails on
// opening.
INSTANTIATE_TEST_SUITE_P(
    Flags, FailedOutputTest,
    ::testing::Values(
        OutputCase{"TraceToAFullDisk", "--trace /dev/full", "/dev/full: cannot write: No space left on device"},
        OutputCase{"StateToAFullDisk", "--state /dev/full", "/dev/full: cannot write: No space left on device"},
        OutputCase{"TraceIntoAMissingFolder", "--trace /nonexistent/folder/t.jsonl",
                   "/nonexistent/folder/t.jsonl: cannot write: No such file or directory"}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.label); });

TEST_F(BadInputCommandTest, ScreenshotToAFullDiskExitsOneNamingTheFile) {
    std::string why;
    // A tiny context shows whether this machine can draw at all. Without OpenGL the test is
    // skipped, since a failure would say nothing about the screenshot's error.
    if (!engine::OffscreenContext::Create(8, 8, &why)) GTEST_SKIP() << "no OpenGL context: " << why;
    const Result r = RunDrawing(Sim("--level new_lvl_1 --seconds 0.5 --screenshot /dev/full --at 0.2"));
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("/dev/full: cannot write: No space left on device"), std::string::npos) << r.err;
}

TEST_F(BadInputCommandTest, InputThatIsNotARegularFileIsRefused) {
    fs::create_directory(dir / "script");
    // /dev/zero never reaches an end, so it has to be refused before anything tries to read it
    // whole. The explicit std::string gives both pairs the same type, which the braced list needs.
    for (const auto& [input, problem] :
         {std::pair{(dir / "script").string(), "is a folder"}, std::pair{std::string("/dev/zero"), "is a device"}}) {
        const Result r = Run(Sim("--level new_lvl_1 --seconds 0.5 --input " + input));
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(input + ": cannot read the input script: " + problem), std::string::npos) << r.err;
    }
}

// --- Files nested far deeper than the stack allows a recursive walk: a clean error from every command.

TEST_F(BadInputCommandTest, ADeeplyNestedLevelIsAnErrorNamingFileAndPath) {
    // The brackets balance, so the file is valid JSON and depth is the only thing wrong with it.
    const fs::path level =
        File("deep.json", R"({"objects": [{"name": )" + std::string(50000, '[') + std::string(50000, ']') + "}]}");
    for (const std::string& args : {"check " + level.string(), Sim("--level " + level.string())}) {
        const Result r = Run(args);
        EXPECT_EQ(r.code, 1) << args;
        // Just the start of the path is matched: the name of the first object, then the first
        // element of each array inside it.
        EXPECT_NE(r.err.find("deep.json: /objects/0/name/0/0"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("nested deeper than 256 levels"), std::string::npos) << r.err;
    }
}

// --- Saved progress: bad content never stops the game; what cannot be saved is said.

TEST_F(BadInputCommandTest, ADeeplyNestedStoreIsKeptAsideAndTheGameRuns) {
    const std::string deep = R"({"version":1,"ints":{"LVL_NUMBER_KEY":)" + std::string(50000, '[') + "1" +
                             std::string(50000, ']') + R"(},"floats":{},"strings":{}})";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the run starts.
    std::ofstream(Store()) << deep;
    const Result r = Run(Sim("--level new_lvl_1 --seconds 0.5"));
    ASSERT_EQ(r.code, 0) << r.err;
    // The old content must survive byte for byte under the new name, while a fresh store that
    // parses again takes its place.
    EXPECT_EQ(Slurp(Store().string() + ".bad-1"), deep);
    EXPECT_NE(r.err.find("nested deeper"), std::string::npos) << r.err;
    EXPECT_EQ(nlohmann::json::parse(Slurp(Store()))["ints"]["LVL_NUMBER_KEY"], 1);
}

TEST_F(BadInputCommandTest, AWrongTypedKeyLosesOnlyItself) {
    // One key holds text where a number belongs and its neighbour is sound, so the test can tell
    // dropping a key from dropping the store.
    std::ofstream(Store()) << R"({"version":1,"ints":{"LVL_NUMBER_KEY":"7","keptKey":55},"floats":{},"strings":{}})";
    const Result r = Run(Sim("--level new_lvl_1 --seconds 0.5"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("\"LVL_NUMBER_KEY\""), std::string::npos) << r.err;
    const auto stored = nlohmann::json::parse(Slurp(Store()));
    EXPECT_EQ(stored["ints"]["keptKey"], 55);
    // The text "7" is not converted: the key ends as 1, while 55 beside it is kept.
    EXPECT_EQ(stored["ints"]["LVL_NUMBER_KEY"], 1);
}

// The shipped levels switch the information log off; a failed save is still said, once, and the run fails.
TEST_F(BadInputCommandTest, AFailedSaveInAShippedLevelIsSaidOnceAndTheRunFails) {
    // A folder holding this name cannot be opened as a file by any user, whereas permission bits
    // would not stop root.
    fs::create_directory(Store().string() + ".tmp");
    const Result r = Run(Sim("--level new_lvl_1 --seconds 3 --autoplay"));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(Occurrences(r.err, "cannot save"), 1) << r.err;
    EXPECT_NE(r.err.find("progress could not be saved"), std::string::npos) << r.err;
}

TEST_F(BadInputCommandTest, AStoreThatIsAFolderIsLeftAloneAndTheRunSaysProgressWasNotSaved) {
    fs::create_directory(Store());
    const Result r = Run(Sim("--level new_lvl_1 --seconds 0.5"));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("is a folder"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("progress could not be saved"), std::string::npos) << r.err;
    // Unlike a damaged file, a folder must not be moved aside or replaced.
    EXPECT_TRUE(fs::is_directory(Store()));
}

}  // namespace
