/*
 * Checks how the folder for saved data is chosen and then made on disk. Resolve gets the
 * command-line flag and a lookup function for environment variables, so its cases run on made-up
 * environments and do not depend on the machine. One test reads the real environment through
 * ProcessEnv, and the Ensure tests work on real files below a temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/platform/DataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;

// The returned lookup owns its map, so it outlives the argument. A missing name gives nullopt
// while a variable set to "" gives an empty string, and Resolve's cases need both. std::less<>
// lets find take a string_view directly.
DataFolder::Env FakeEnv(std::map<std::string, std::string, std::less<>> vars) {
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        const auto it = vars.find(name);
        return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

struct ResolveCase {
    // Also used as the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* label;
    std::optional<std::string> flag;
    std::map<std::string, std::string, std::less<>> env;
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the label instead of the struct's
// raw bytes.
void PrintTo(const ResolveCase& c, std::ostream* os) {
    *os << c.label;
}

class DataFolderResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(DataFolderResolveTest, PicksTheFirstUsableSource) {
    const ResolveCase& c = GetParam();
    EXPECT_EQ(DataFolder::Resolve(c.flag, FakeEnv(c.env)), fs::path(c.expected));
}

// The flag is taken as given, even when relative, while a folder name is appended to either
// variable's path. An empty or relative XDG_DATA_HOME is passed over for HOME.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataFolderResolveTest,
    ::testing::Values(
        ResolveCase{"FlagWins", "/tmp/saves", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/tmp/saves"},
        ResolveCase{"RelativeFlagKept", "saves", {{"HOME", "/home/p"}}, "saves"},
        ResolveCase{"XdgBeforeHome", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/stickblast"},
        ResolveCase{"HomeFallback", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/stickblast"},
        ResolveCase{"EmptyXdgIgnored",
                    std::nullopt,
                    {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
                    "/home/p/.local/share/stickblast"},
        ResolveCase{"RelativeXdgIgnored",
                    std::nullopt,
                    {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}},
                    "/home/p/.local/share/stickblast"}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.label); });

TEST(DataFolderResolveErrorTest, NoUsableSourceIsAClearError) {
    for (const auto& env : {std::map<std::string, std::string, std::less<>>{},
                            std::map<std::string, std::string, std::less<>>{{"HOME", ""}, {"XDG_DATA_HOME", "rel"}}}) {
        try {
            DataFolder::Resolve(std::nullopt, FakeEnv(env));
            // Reached only if Resolve returns; it records a failure without throwing, so the catch
            // below does not swallow it.
            ADD_FAILURE() << "expected an error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos) << e.what();
        }
    }
    // An empty flag counts as given: it is an error and does not fall back to HOME, which would
    // have worked here.
    EXPECT_THROW(DataFolder::Resolve(std::string(), FakeEnv({{"HOME", "/home/p"}})), std::runtime_error);
}

TEST(DataFolderResolveErrorTest, ProcessEnvReadsTheRealEnvironment) {
    ::setenv("SB_DATA_FOLDER_TEST", "value", 1);
    ::unsetenv("SB_DATA_FOLDER_TEST_UNSET");
    const DataFolder::Env env = DataFolder::ProcessEnv();
    EXPECT_EQ(env("SB_DATA_FOLDER_TEST"), std::optional<std::string>("value"));
    EXPECT_EQ(env("SB_DATA_FOLDER_TEST_UNSET"), std::nullopt);
    ::unsetenv("SB_DATA_FOLDER_TEST");
}

class DataFolderEnsureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folders.
        root_ = fs::temp_directory_path() / ("sb-datafolder-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same id may have left behind.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(DataFolderEnsureTest, CreatesMissingParentsAndAcceptsAnExistingFolder) {
    const fs::path folder = root_ / "a" / "b" / "stickblast";
    EXPECT_EQ(DataFolder::Ensure(folder), folder);
    EXPECT_TRUE(fs::is_directory(folder));
    // A second call must accept the folder that the first one made.
    EXPECT_EQ(DataFolder::Ensure(folder), folder);
}

TEST_F(DataFolderEnsureTest, AFileInTheWayIsAnErrorNamingThePath) {
    std::ofstream(root_ / "file") << "x";
    // The file stands first at the folder's own path, then at its parent's. The message must name
    // the full folder asked for in both cases.
    for (const fs::path& folder : {root_ / "file", root_ / "file" / "stickblast"}) {
        try {
            DataFolder::Ensure(folder);
            ADD_FAILURE() << "expected an error for " << folder;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
