/*
 * Checks a store that keeps ints, floats and strings in one JSON file, often by letting one store
 * write and a second one on the same path read back what reached the file. Saves go through a file
 * with .tmp added to the name, so several tests block that name with a folder to make saves fail,
 * then look at the warnings, the observer and saveFailed. A readable file that is not a valid
 * store is moved to a numbered .bad name, a single bad value is skipped, and something that cannot
 * be read stays in place and is not saved over.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::Log;
using engine::LogLevel;

// A fresh folder per test, and the warnings logged meanwhile.
class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterized tests contain slashes, which would turn into nested folders in
        // the path.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("sb-kvs-" + std::to_string(::getpid()) + "-" + name);
        // Leftovers from an earlier run with the same process id would upset the tests that list
        // the folder.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "store.json";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The temporary stream is flushed and closed at the end of the statement, so the whole text is
    // in the file before a store opens it.
    void WriteFile(const fs::path& path, const std::string& text) const { std::ofstream(path) << text; }
    // A missing file reads as an empty string, not as an error, so a test that cares must check
    // for the file itself.
    static std::string ReadFile(const fs::path& path) {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    fs::path file_;
    // Built with the fixture, before SetUp runs, so each test counts its own warnings from zero.
    test::LogSince warnings_{LogLevel::Warning};
};

TEST_F(KeyValueStoreTest, MissingFileStartsEmptyAndQuietly) {
    KeyValueStore store(file_);
    EXPECT_FALSE(store.HasKey("goldKey"));
    EXPECT_EQ(store.GetInt("goldKey"), 0);
    EXPECT_EQ(store.GetInt("goldKey", 7), 7);
    EXPECT_EQ(store.GetFloat("VolumeMusic", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("name", "none"), "none");
    EXPECT_TRUE(warnings_.lines().empty());
    EXPECT_TRUE(FilesInDir().empty()) << "nothing is written before the first set";
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
    const std::vector<int> ints = {0, -1, INT_MIN, INT_MAX, 42};
    // These are read back with exact equality, so the file must hold enough digits for each float,
    // down to the smallest denormal.
    const std::vector<float> floats = {0.1f, -3.5e-20f, 1e30f, std::numeric_limits<float>::denorm_min(), -0.0f};
    const std::vector<std::string> strings = {"", "plain", "quote \" and \\ slash", "line\nbreak", "héllo ✓"};
    {
        KeyValueStore store(file_);
        for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < strings.size(); ++i) store.SetString("s" + std::to_string(i), strings[i]);
    }
    KeyValueStore reopened(file_);
    // The fallbacks 9, 9.0f and x differ from all the stored values, so a key that was lost cannot
    // pass for one that was read.
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(reopened.GetInt("i" + std::to_string(i), 9), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(reopened.GetFloat("f" + std::to_string(i), 9.0f), floats[i]) << "float " << i;
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(reopened.GetString("s" + std::to_string(i), "x"), strings[i]);
    }
    EXPECT_TRUE(warnings_.lines().empty());
}

TEST_F(KeyValueStoreTest, SetIsVisibleAtOnceAndKeysAreCaseSensitive) {
    KeyValueStore store(file_);
    store.SetInt("LVL_NUMBER_KEY", 1);
    EXPECT_EQ(store.GetInt("LVL_NUMBER_KEY"), 1);
    store.SetInt("LVL_NUMBER_KEY", store.GetInt("LVL_NUMBER_KEY") + 1);
    EXPECT_EQ(store.GetInt("LVL_NUMBER_KEY"), 2);
    EXPECT_TRUE(store.HasKey("LVL_NUMBER_KEY"));
    EXPECT_FALSE(store.HasKey("lvl_number_key"));
    EXPECT_EQ(store.GetInt("lvl_number_key", -5), -5);
}

TEST_F(KeyValueStoreTest, FileHoldsTheTypedSections) {
    KeyValueStore store(file_);
    store.SetInt("goldKey", 120);
    store.SetFloat("VolumeMusic", 0.25f);
    store.SetString("player", "Bob");
    // nlohmann turns a list of name and value pairs into an object. 0.25 has an exact binary form,
    // so the stored float equals the double written here.
    const nlohmann::json expected = {{"version", 1},
                                     {"ints", {{"goldKey", 120}}},
                                     {"floats", {{"VolumeMusic", 0.25}}},
                                     {"strings", {{"player", "Bob"}}}};
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file_)), expected);
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"store.json"}) << "no temporary file is left behind";
}

TEST_F(KeyValueStoreTest, SettingAnotherTypeReplacesTheKey) {
    {
        KeyValueStore store(file_);
        store.SetInt("volume", 3);
        // A key has one type at a time: this set drops the int 3 and logs the one warning counted
        // below.
        store.SetFloat("volume", 0.75f);
        EXPECT_TRUE(store.HasKey("volume"));
        EXPECT_EQ(store.GetFloat("volume"), 0.75f);
        EXPECT_EQ(store.GetInt("volume", -1), -1) << "a get of another type sees no value";
    }
    ASSERT_EQ(warnings_.lines().size(), 1u);
    EXPECT_NE(warnings_.lines()[0].find("\"volume\""), std::string::npos) << warnings_.lines()[0];
    KeyValueStore reopened(file_);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.75f);
    EXPECT_EQ(reopened.GetInt("volume", -1), -1);
    EXPECT_EQ(warnings_.lines().size(), 1u) << "the rewritten file holds the key once";
}

TEST_F(KeyValueStoreTest, NonFiniteFloatIsRefusedAndTheFileStaysLoadable) {
    KeyValueStore store(file_);
    store.SetFloat("speed", 2.0f);
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // JSON has no NaN or infinity, so a stored one could not be read back as a number. The set
        // is dropped with a warning and the earlier 2.0f stays.
        store.SetFloat("speed", bad);
        EXPECT_EQ(store.GetFloat("speed"), 2.0f);
    }
    EXPECT_EQ(warnings_.lines().size(), 2u);
    warnings_.Restart();
    KeyValueStore reopened(file_);
    EXPECT_EQ(reopened.GetFloat("speed"), 2.0f);
    EXPECT_TRUE(warnings_.lines().empty());
}

TEST_F(KeyValueStoreTest, ObserverHearsEachStoredWrite) {
    KeyValueStore store(file_);
    std::vector<std::string> heard;
    store.SetWriteObserver([&heard](std::string_view key) { heard.emplace_back(key); });
    store.SetInt("goldKey", 1);
    store.SetFloat("VolumeMusic", 1.0f);
    store.SetString("goldKey", "now a string");
    EXPECT_EQ(heard, (std::vector<std::string>{"goldKey", "VolumeMusic", "goldKey"}));
}

TEST_F(KeyValueStoreTest, InMemoryStoreWritesNowhere) {
    // Without a path the store has no file, yet a set still counts as stored and reaches the
    // observer.
    KeyValueStore store;
    std::vector<std::string> heard;
    store.SetWriteObserver([&heard](std::string_view key) { heard.emplace_back(key); });
    store.SetInt("goldKey", 5);
    store.SetString("name", "x");
    EXPECT_EQ(store.GetInt("goldKey"), 5);
    EXPECT_EQ(store.GetString("name"), "x");
    EXPECT_FALSE(store.file().has_value());
    EXPECT_EQ(heard, (std::vector<std::string>{"goldKey", "name"}));
    EXPECT_TRUE(FilesInDir().empty());
}

TEST_F(KeyValueStoreTest, FailedWriteKeepsTheValueAndTheOldFile) {
    {
        KeyValueStore store(file_);
        store.SetInt("goldKey", 10);
    }
    // A folder squatting on the temporary name makes the write fail before the file is touched.
    fs::create_directory(fs::path(file_.string() + ".tmp"));
    KeyValueStore store(file_);
    std::vector<std::string> heard;
    store.SetWriteObserver([&heard](std::string_view key) { heard.emplace_back(key); });
    store.SetInt("goldKey", 20);
    EXPECT_EQ(store.GetInt("goldKey"), 20);
    // The observer is not told about a set whose write failed, although the new value can already
    // be read from memory.
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(warnings_.lines().size(), 1u);
    EXPECT_NE(warnings_.lines()[0].find(file_.string() + ".tmp"), std::string::npos) << warnings_.lines()[0];
    EXPECT_NE(warnings_.lines()[0].find("Is a directory"), std::string::npos) << warnings_.lines()[0];
    // A new store sees only the file, which still has the 10 from the first block because the
    // failed save never got as far as replacing it.
    EXPECT_EQ(KeyValueStore(file_).GetInt("goldKey"), 10);
}

// A folder squatting on the temporary name makes every write fail with a warning, so a write shows itself.
TEST_F(KeyValueStoreTest, SetOfTheStoredValueWritesNothing) {
    KeyValueStore store(file_);
    store.SetInt("goldKey", 10);
    store.SetString("hat", "red");
    // Created after the first two sets, so the file already holds both values and only later
    // writes can fail.
    fs::create_directory(fs::path(file_.string() + ".tmp"));
    std::vector<std::string> heard;
    store.SetWriteObserver([&heard](std::string_view key) { heard.emplace_back(key); });
    store.SetInt("goldKey", 10);
    store.SetString("hat", "red");
    // The streamed text is evaluated only when the check fails, so lines()[0] is not reached while
    // the list is empty.
    EXPECT_TRUE(warnings_.lines().empty()) << warnings_.lines()[0];
    EXPECT_FALSE(store.saveFailed());
    EXPECT_EQ(heard, (std::vector<std::string>{"goldKey", "hat"})) << "the file holds both values";
    store.SetFloat("goldKey", 10.0f);
    EXPECT_EQ(warnings_.lines().size(), 2u) << "another type is a change: the type warning and the failed write";
}

TEST_F(KeyValueStoreTest, SetAfterAFailedWriteIsWrittenAgainEvenIfUnchanged) {
    const fs::path squatter(file_.string() + ".tmp");
    fs::create_directory(squatter);
    KeyValueStore store(file_);
    store.SetInt("goldKey", 10);
    EXPECT_TRUE(store.saveFailed());
    fs::remove(squatter);
    // The value in memory is already 10, so comparing with it alone would skip this write and
    // leave nothing on disk. The earlier failure has to force the save.
    store.SetInt("goldKey", 10);
    EXPECT_EQ(KeyValueStore(file_).GetInt("goldKey"), 10);
}

TEST_F(KeyValueStoreTest, HeldSetsAreWrittenOnceWhenReleased) {
    KeyValueStore store(file_);
    store.SetInt("goldKey", 1);
    std::vector<std::string> heard;
    store.SetWriteObserver([&heard](std::string_view key) { heard.emplace_back(key); });
    store.HoldWrites();
    store.SetInt("goldKey", 2);
    store.SetString("hat", "red");
    store.SetInt("goldKey", 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"goldKey", "hat", "goldKey"})) << "each set is heard as it is made";
    EXPECT_EQ(store.GetInt("goldKey"), 3);
    EXPECT_EQ(KeyValueStore(file_).GetInt("goldKey"), 1) << "nothing reaches the file while held";
    // Writes the pending values and also ends the hold, which the set of 4 below relies on. Of the
    // two held goldKey values only the last one, 3, is left to write.
    store.WriteHeld();
    KeyValueStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("goldKey"), 3);
    EXPECT_EQ(reopened.GetString("hat"), "red");
    store.SetInt("goldKey", 4);
    EXPECT_EQ(KeyValueStore(file_).GetInt("goldKey"), 4) << "after the release each set is written at once";
}

TEST_F(KeyValueStoreTest, ReleaseWithNothingHeldWritesNothing) {
    KeyValueStore store(file_);
    store.HoldWrites();
    store.WriteHeld();
    EXPECT_TRUE(FilesInDir().empty());
}

TEST_F(KeyValueStoreTest, HeldWriteThatFailsIsReported) {
    fs::create_directory(fs::path(file_.string() + ".tmp"));
    KeyValueStore store(file_);
    store.HoldWrites();
    store.SetInt("goldKey", 5);
    EXPECT_FALSE(store.saveFailed());
    store.WriteHeld();
    EXPECT_TRUE(store.saveFailed());
    EXPECT_EQ(warnings_.lines().size(), 1u);
    EXPECT_EQ(store.GetInt("goldKey"), 5);
}

TEST_F(KeyValueStoreTest, MissingFolderIsReportedWithTheErrnoText) {
    // The store does not create missing parent folders: the value stays in memory and the warning
    // carries the system's error text.
    const fs::path nowhere = dir_ / "no-such-folder" / "store.json";
    KeyValueStore store(nowhere);
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k"), "v");
    ASSERT_EQ(warnings_.lines().size(), 1u);
    EXPECT_NE(warnings_.lines()[0].find(nowhere.string()), std::string::npos) << warnings_.lines()[0];
    EXPECT_NE(warnings_.lines()[0].find("No such file or directory"), std::string::npos) << warnings_.lines()[0];
}

// Two games on one data folder save through the same temporary name; each save must still land whole.
TEST_F(KeyValueStoreTest, TwoStoresSavingTheSameFileNeverLeaveAHalfWrittenOne) {
    const std::string big(256 * 1024, 'x');
    std::atomic<bool> done{false};
    auto saver = [&](const char* key) {
        // Each thread has a store of its own on the same path. The test checks that the file is
        // whole JSON, not which of the two keys ends up in it.
        KeyValueStore store(file_);
        for (int i = 0; i < 40; ++i) store.SetString(key, big + std::to_string(i));
    };
    std::thread first(saver, "first");
    std::thread second(saver, "second");
    int torn = 0;
    std::thread reader([&] {
        while (!done) {
            const std::string text = ReadFile(file_);
            // ReadFile gives an empty string before the first save has landed, so that is not
            // counted as torn. accept checks the syntax without throwing.
            if (!text.empty() && !nlohmann::json::accept(text)) ++torn;
        }
    });
    first.join();
    second.join();
    // Set only after both savers are joined, so the reader keeps checking for as long as saves
    // happen.
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    EXPECT_TRUE(nlohmann::json::accept(ReadFile(file_)));
    EXPECT_TRUE(warnings_.lines().empty()) << warnings_.lines()[0];
}

struct BadFileCase {
    const char* label;
    std::string content;
    std::string problem;  // part of the warning
};
// GoogleTest finds PrintTo by the argument's type and uses it in its messages, so a failing case
// shows its label and not a dump of the object.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.label;
}

class KeyValueStoreBadFileTest : public KeyValueStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(KeyValueStoreBadFileTest, IsKeptAsideAndTheStoreStartsEmpty) {
    const BadFileCase& c = GetParam();
    WriteFile(file_, c.content);
    KeyValueStore store(file_);
    EXPECT_FALSE(store.HasKey("goldKey"));
    const fs::path aside = file_.string() + ".bad-1";
    // Compared inside EXPECT_TRUE so that a mismatch does not print contents of up to 16 MiB.
    EXPECT_TRUE(ReadFile(aside) == c.content) << "the file kept aside is the file as it was";
    EXPECT_FALSE(fs::exists(file_));
    ASSERT_EQ(warnings_.lines().size(), 1u);
    // Leaves room for both paths plus 300 characters of text; quoting the 100000 digits of
    // VersionIsAHugeValue would go far past that.
    EXPECT_LT(warnings_.lines()[0].size(), 2 * aside.string().size() + 300) << "the warning quotes no value whole";
    for (const std::string& part : {file_.string(), aside.string(), c.problem}) {
        EXPECT_NE(warnings_.lines()[0].find(part), std::string::npos)
            << "missing \"" << part << "\" in: " << warnings_.lines()[0].substr(0, 400);
    }
    store.SetInt("goldKey", 3);
    EXPECT_EQ(KeyValueStore(file_).GetInt("goldKey"), 3);
}

// Nested(2) gives [[1]]: one pair of brackets per level around the inner text.
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Text that does not parse is reported as an error of the parser, and valid JSON of the wrong
// shape by the member at fault. Size has a limit too: 16 << 20 is 16777216, so TooLarge is one
// byte over. DeeplyNested puts 50000 levels under a key and its warning gives the path to them,
// while DeepAtTheTop has the same depth outside any object and its warning gives the limit of 256.
// Labels become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, KeyValueStoreBadFileTest,
    ::testing::Values(
        BadFileCase{"Garbage", "not json at all", "syntax error"}, BadFileCase{"Empty", "", "syntax error"},
        BadFileCase{"Truncated", R"({"version":1,"ints":{"goldKey":)", "syntax error"},
        BadFileCase{"Array", "[1,2]", "not a JSON object"},
        BadFileCase{"NoVersion", R"({"ints":{},"floats":{},"strings":{}})", "\"version\" is missing"},
        BadFileCase{"NewerVersion", R"({"version":2,"ints":{},"floats":{},"strings":{}})", "\"version\" is 2"},
        BadFileCase{"VersionIsAHugeValue",
                    R"({"version":[)" + std::string(100000, '7') + R"(],"ints":{},"floats":{},"strings":{}})",
                    "number overflow"},
        BadFileCase{"MissingSection", R"({"version":1,"ints":{},"floats":{}})", "\"strings\" is missing"},
        BadFileCase{"SectionNotObject", R"({"version":1,"ints":[],"floats":{},"strings":{}})",
                    "\"ints\" is not a JSON object"},
        BadFileCase{"UnknownMember", R"({"version":1,"ints":{},"floats":{},"strings":{},"bools":{}})",
                    "unknown member \"bools\""},
        BadFileCase{"DeeplyNested", R"({"version":1,"ints":{"goldKey":)" + Nested(50000) + "}}", "/ints/goldKey/0/0/0"},
        BadFileCase{"DeepAtTheTop", Nested(50000), "nested deeper than 256 levels"},
        BadFileCase{"TooLarge", std::string((16 << 20) + 1, ' '), "is larger than 16777216 bytes"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.label); });

struct BadKeyCase {
    const char* label;
    const char* content;  // holds a good "goldKey" of 7 and one bad key "k"
    const char* problem;  // part of the warning
};
void PrintTo(const BadKeyCase& c, std::ostream* os) {
    *os << c.label;
}

class KeyValueStoreBadKeyTest : public KeyValueStoreTest, public ::testing::WithParamInterface<BadKeyCase> {};

TEST_P(KeyValueStoreBadKeyTest, ReadsAsUnsetAloneAndTheOtherKeysLoad) {
    const BadKeyCase& c = GetParam();
    WriteFile(file_, c.content);
    KeyValueStore store(file_);
    // The good int and the good string must both load, so the loader has to skip k and go on
    // instead of stopping at it.
    EXPECT_EQ(store.GetInt("goldKey"), 7);
    EXPECT_EQ(store.GetString("name"), "Bob");
    EXPECT_TRUE(fs::exists(file_)) << "the file is not kept aside for one key";
    ASSERT_EQ(warnings_.lines().size(), 1u);
    for (const std::string& part : {file_.string(), std::string("\"k\""), std::string(c.problem)})
        EXPECT_NE(warnings_.lines()[0].find(part), std::string::npos)
            << "missing \"" << part << "\" in: " << warnings_.lines()[0];
}

// 4294967296 is 2^32, which a plain cast to 32 bits would turn into 0, so the range must be
// checked before narrowing. 1e300 is a valid double but far above the float maximum of about
// 3.4e38. In LongArray the quoted value is cut after 40 characters, which falls just behind the
// comma after 16. In KeyInTwoSections the int is taken first, so the float entry is the one
// reported.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyValueStoreBadKeyTest,
    ::testing::Values(
        BadKeyCase{"IntIsText", R"({"version":1,"ints":{"goldKey":7,"k":"5"},"floats":{},"strings":{"name":"Bob"}})",
                   "is \"5\", not a 32-bit integer"},
        BadKeyCase{"IntTooBig",
                   R"({"version":1,"ints":{"goldKey":7,"k":4294967296},"floats":{},"strings":{"name":"Bob"}})",
                   "not a 32-bit integer"},
        BadKeyCase{"IntIsFraction",
                   R"({"version":1,"ints":{"goldKey":7,"k":1.5},"floats":{},"strings":{"name":"Bob"}})",
                   "not a 32-bit integer"},
        BadKeyCase{"FloatIsNull", R"({"version":1,"ints":{"goldKey":7},"floats":{"k":null},"strings":{"name":"Bob"}})",
                   "not a finite number"},
        BadKeyCase{"FloatBeyondFloatRange",
                   R"({"version":1,"ints":{"goldKey":7},"floats":{"k":1e300},"strings":{"name":"Bob"}})",
                   "not a finite number"},
        BadKeyCase{"StringIsNumber", R"({"version":1,"ints":{"goldKey":7},"floats":{},"strings":{"name":"Bob","k":1}})",
                   "not a string"},
        BadKeyCase{
            "LongArray",
            R"({"version":1,"ints":{"goldKey":7,"k":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21]},"floats":{},"strings":{"name":"Bob"}})",
            "is [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,..., not"},
        BadKeyCase{"KeyInTwoSections",
                   R"({"version":1,"ints":{"goldKey":7,"k":1},"floats":{"k":1.0},"strings":{"name":"Bob"}})",
                   "already stored as an int"}),
    [](const ::testing::TestParamInfo<BadKeyCase>& info) { return std::string(info.param.label); });

TEST_F(KeyValueStoreTest, OnlyTheNewestKeptAsideFilesStay) {
    // The broken file takes the highest number plus one, 6, and then only the three highest stay:
    // 4, 5 and 6. The suffix x is not a number, so that file is neither counted nor deleted.
    for (int n = 1; n <= 5; ++n) WriteFile(file_.string() + ".bad-" + std::to_string(n), std::to_string(n));
    WriteFile(file_.string() + ".bad-x", "not ours");
    WriteFile(file_, "broken");
    KeyValueStore store(file_);
    EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"store.json.bad-4", "store.json.bad-5", "store.json.bad-6",
                                                      "store.json.bad-x"}));
    EXPECT_EQ(ReadFile(file_.string() + ".bad-6"), "broken");
}

TEST_F(KeyValueStoreTest, KeptAsideFilesAreNeverOverwritten) {
    WriteFile(file_.string() + ".bad-1", "first");
    WriteFile(file_.string() + ".bad-2", "second");
    WriteFile(file_, "third");
    KeyValueStore store(file_);
    EXPECT_EQ(ReadFile(file_.string() + ".bad-1"), "first");
    EXPECT_EQ(ReadFile(file_.string() + ".bad-2"), "second");
    EXPECT_EQ(ReadFile(file_.string() + ".bad-3"), "third");
}

TEST_F(KeyValueStoreTest, LeftoverTemporaryFileIsIgnored) {
    {
        KeyValueStore store(file_);
        store.SetInt("goldKey", 8);
    }
    WriteFile(file_.string() + ".tmp", "half-written garbage");
    KeyValueStore store(file_);
    EXPECT_EQ(store.GetInt("goldKey"), 8);
    store.SetInt("goldKey", 9);
    EXPECT_EQ(KeyValueStore(file_).GetInt("goldKey"), 9);
    // The save replaces what was left at the temporary name and gives the name up again when it is
    // done.
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
    EXPECT_TRUE(warnings_.lines().empty());
}

// Runs `make` on another thread and fails the test instead of hanging when it does not return in time.
template <typename Make>
void WithinSeconds(int seconds, Make make) {
    // launch::async forces a real thread. A deferred task would not start before get, and wait_for
    // would report deferred instead of ready.
    auto done = std::async(std::launch::async, make);
    ASSERT_EQ(done.wait_for(std::chrono::seconds(seconds)), std::future_status::ready) << "the store hangs";
    // get rethrows an exception thrown by make, which would otherwise go unnoticed.
    done.get();
}

struct SpecialFileCase {
    const char* label;
    std::function<void(const fs::path&)> make;
    const char* problem;
};
void PrintTo(const SpecialFileCase& c, std::ostream* os) {
    *os << c.label;
}

class KeyValueStoreSpecialFileTest : public KeyValueStoreTest, public ::testing::WithParamInterface<SpecialFileCase> {};

// A store that is there but cannot be read is left alone, and nothing is saved over it.
TEST_P(KeyValueStoreSpecialFileTest, IsRefusedAtOnceAndNeverReplaced) {
    const SpecialFileCase& c = GetParam();
    c.make(file_);
    // symlink_status looks at the link itself. Following it would report the device instead of the
    // link, and would fail on the link loop.
    const fs::file_status before = fs::symlink_status(file_);
    WithinSeconds(10, [&] {
        KeyValueStore store(file_);
        store.SetInt("goldKey", 4);
        EXPECT_EQ(store.GetInt("goldKey"), 4) << "the value is still kept in memory";
    });
    EXPECT_EQ(fs::symlink_status(file_).type(), before.type());
    EXPECT_FALSE(fs::exists(file_.string() + ".bad-1"));
    ASSERT_EQ(warnings_.lines().size(), 1u) << "said once, at load";
    for (const std::string& part : {file_.string(), std::string(c.problem), std::string("not saved")})
        EXPECT_NE(warnings_.lines()[0].find(part), std::string::npos)
            << "missing \"" << part << "\" in: " << warnings_.lines()[0];
}

// Simply opening and reading these would go wrong in different ways: a FIFO can block until
// someone writes to it, /dev/zero never ends, and a folder has no text to read. The store
// therefore has to find out what it is dealing with before it reads.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KeyValueStoreSpecialFileTest,
    ::testing::Values(
        SpecialFileCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "is a FIFO"},
        SpecialFileCase{"Folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder"},
        SpecialFileCase{"Device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "is a device"},
        SpecialFileCase{"LinkLoop",
                        [](const fs::path& f) {
                            // A relative target is resolved from the link's own folder, so
                            // store.json points to store.json.loop and that one points back.
                            fs::create_symlink(f.filename().string() + ".loop", f);
                            fs::create_symlink(f.filename(), f.string() + ".loop");
                        },
                        "Too many levels of symbolic links"}),
    [](const ::testing::TestParamInfo<SpecialFileCase>& info) { return std::string(info.param.label); });

TEST_F(KeyValueStoreTest, UnreadableFileKeepsItsProgress) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    {
        KeyValueStore store(file_);
        store.SetInt("LVL_NUMBER_KEY", 12);
    }
    fs::permissions(file_, fs::perms::none);
    KeyValueStore store(file_);
    // The folder is still writable, so a rename over the file would succeed and turn 12 into 1.
    // The store has to remember that loading failed and not save.
    store.SetInt("LVL_NUMBER_KEY", 1);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(KeyValueStore(file_).GetInt("LVL_NUMBER_KEY"), 12);
    ASSERT_FALSE(warnings_.lines().empty());
    EXPECT_NE(warnings_.lines()[0].find("Permission denied"), std::string::npos) << warnings_.lines()[0];
}

TEST_F(KeyValueStoreTest, LinkedStoreIsWrittenThroughToItsTarget) {
    fs::create_directory(dir_ / "real");
    const fs::path target = dir_ / "real" / "progress.json";
    fs::create_symlink(fs::path("real") / "progress.json", file_);  // relative, as users often make them
    {
        KeyValueStore store(file_);
        // The target does not exist yet, so the first save has to create it through a dangling
        // link.
        store.SetInt("goldKey", 5);
    }
    // Renaming a temporary file over store.json itself would replace the link with a plain file
    // and leave the target out of date.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
    EXPECT_EQ(KeyValueStore(target).GetInt("goldKey"), 5);
    KeyValueStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("goldKey"), 5);
    reopened.SetInt("goldKey", 6);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
    EXPECT_EQ(KeyValueStore(target).GetInt("goldKey"), 6);
    EXPECT_TRUE(warnings_.lines().empty());
}

TEST_F(KeyValueStoreTest, FifoLeftAtTheTemporaryNameDoesNotBlockASave) {
    // Opening a FIFO for writing waits for a reader, and there is none here, so a store that
    // opened the leftover in the ordinary way would hang.
    ASSERT_EQ(::mkfifo((file_.string() + ".tmp").c_str(), 0644), 0);
    WithinSeconds(10, [&] {
        KeyValueStore store(file_);
        store.SetInt("goldKey", 2);
    });
    EXPECT_EQ(KeyValueStore(file_).GetInt("goldKey"), 2);
}

TEST_F(KeyValueStoreTest, RepeatedSaveFailureIsSaidOnce) {
    fs::create_directory(fs::path(file_.string() + ".tmp"));
    KeyValueStore store(file_);
    for (int i = 0; i < 5; ++i) store.SetInt("goldKey", i);
    EXPECT_EQ(warnings_.lines().size(), 1u);
    fs::remove(fs::path(file_.string() + ".tmp"));
    // The good save ends the silence, so the failure at 11 counts as new and gives the second
    // warning.
    store.SetInt("goldKey", 10);
    EXPECT_EQ(KeyValueStore(file_).GetInt("goldKey"), 10);
    fs::create_directory(fs::path(file_.string() + ".tmp"));
    store.SetInt("goldKey", 11);
    EXPECT_EQ(warnings_.lines().size(), 2u) << "a failure after a good save is said again";
}

struct RangeCase {
    const char* label;
    // Empty means the key is not stored, which differs from a stored 0: both read as 1, but only
    // the 0 is out of range and warns.
    std::optional<int> stored;
    int expected;
    bool warns;
};
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.label;
}

class KeyValueStoreRangeTest : public KeyValueStoreTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(KeyValueStoreRangeTest, ClampsWithAWarningNamingTheKey) {
    const RangeCase& c = GetParam();
    KeyValueStore store;
    if (c.stored) store.SetInt("LVL_NUMBER_KEY", *c.stored);
    // The fallback and the lower bound are both 1, and the upper bound INT_MAX is itself allowed.
    EXPECT_EQ(store.GetIntInRange("LVL_NUMBER_KEY", 1, 1, INT_MAX), c.expected);
    ASSERT_EQ(warnings_.lines().size(), c.warns ? 1u : 0u);
    if (c.warns) {
        EXPECT_NE(warnings_.lines()[0].find("\"LVL_NUMBER_KEY\""), std::string::npos) << warnings_.lines()[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Values, KeyValueStoreRangeTest,
                         ::testing::Values(RangeCase{"Missing", std::nullopt, 1, false},
                                           RangeCase{"InRange", 7, 7, false}, RangeCase{"Top", INT_MAX, INT_MAX, false},
                                           RangeCase{"Zero", 0, 1, true}, RangeCase{"Negative", -5, 1, true},
                                           RangeCase{"Lowest", INT_MIN, 1, true}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.label); });

}  // namespace
