#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"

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
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dir_ = fs::temp_directory_path() / ("sb-kvs-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "store.json";
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings_.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink({});
        fs::remove_all(dir_);
    }

    void WriteFile(const fs::path& path, const std::string& text) const { std::ofstream(path) << text; }
    static std::string ReadFile(const fs::path& path) {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    fs::path file_;
    std::vector<std::string> warnings_;
};

TEST_F(KeyValueStoreTest, MissingFileStartsEmptyAndQuietly) {
    KeyValueStore store(file_);
    EXPECT_FALSE(store.HasKey("goldKey"));
    EXPECT_EQ(store.GetInt("goldKey"), 0);
    EXPECT_EQ(store.GetInt("goldKey", 7), 7);
    EXPECT_EQ(store.GetFloat("VolumeMusic", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("name", "none"), "none");
    EXPECT_TRUE(warnings_.empty());
    EXPECT_TRUE(FilesInDir().empty()) << "nothing is written before the first set";
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
    const std::vector<int> ints = {0, -1, INT_MIN, INT_MAX, 42};
    const std::vector<float> floats = {0.1f, -3.5e-20f, 1e30f, std::numeric_limits<float>::denorm_min(),
                                       -0.0f};
    const std::vector<std::string> strings = {"", "plain", "quote \" and \\ slash", "line\nbreak", "héllo ✓"};
    {
        KeyValueStore store(file_);
        for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < strings.size(); ++i) store.SetString("s" + std::to_string(i), strings[i]);
    }
    KeyValueStore reopened(file_);
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(reopened.GetInt("i" + std::to_string(i), 9), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(reopened.GetFloat("f" + std::to_string(i), 9.0f), floats[i]) << "float " << i;
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(reopened.GetString("s" + std::to_string(i), "x"), strings[i]);
    }
    EXPECT_TRUE(warnings_.empty());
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
        store.SetFloat("volume", 0.75f);
        EXPECT_TRUE(store.HasKey("volume"));
        EXPECT_EQ(store.GetFloat("volume"), 0.75f);
        EXPECT_EQ(store.GetInt("volume", -1), -1) << "a get of another type sees no value";
    }
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("\"volume\""), std::string::npos) << warnings_[0];
    KeyValueStore reopened(file_);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.75f);
    EXPECT_EQ(reopened.GetInt("volume", -1), -1);
    EXPECT_EQ(warnings_.size(), 1u) << "the rewritten file holds the key once";
}

TEST_F(KeyValueStoreTest, NonFiniteFloatIsRefusedAndTheFileStaysLoadable) {
    KeyValueStore store(file_);
    store.SetFloat("speed", 2.0f);
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        store.SetFloat("speed", bad);
        EXPECT_EQ(store.GetFloat("speed"), 2.0f);
    }
    EXPECT_EQ(warnings_.size(), 2u);
    warnings_.clear();
    KeyValueStore reopened(file_);
    EXPECT_EQ(reopened.GetFloat("speed"), 2.0f);
    EXPECT_TRUE(warnings_.empty());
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
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find(file_.string() + ".tmp"), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find("Is a directory"), std::string::npos) << warnings_[0];
    EXPECT_EQ(KeyValueStore(file_).GetInt("goldKey"), 10);
}

TEST_F(KeyValueStoreTest, MissingFolderIsReportedWithTheErrnoText) {
    const fs::path nowhere = dir_ / "no-such-folder" / "store.json";
    KeyValueStore store(nowhere);
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k"), "v");
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find(nowhere.string()), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find("No such file or directory"), std::string::npos) << warnings_[0];
}

struct BadFileCase {
    const char* label;
    const char* content;
    const char* problem;  // part of the warning
};

class KeyValueStoreBadFileTest : public KeyValueStoreTest,
                                 public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(KeyValueStoreBadFileTest, IsKeptAsideAndTheStoreStartsEmpty) {
    const BadFileCase& c = GetParam();
    WriteFile(file_, c.content);
    KeyValueStore store(file_);
    EXPECT_FALSE(store.HasKey("goldKey"));
    const fs::path aside = file_.string() + ".bad-1";
    EXPECT_EQ(ReadFile(aside), c.content);
    EXPECT_FALSE(fs::exists(file_));
    ASSERT_EQ(warnings_.size(), 1u);
    for (const std::string& part : {file_.string(), aside.string(), std::string(c.problem)}) {
        EXPECT_NE(warnings_[0].find(part), std::string::npos)
            << "missing \"" << part << "\" in: " << warnings_[0];
    }
    store.SetInt("goldKey", 3);
    EXPECT_EQ(KeyValueStore(file_).GetInt("goldKey"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, KeyValueStoreBadFileTest,
    ::testing::Values(
        BadFileCase{"Garbage", "not json at all", "parse error"}, BadFileCase{"Empty", "", "parse error"},
        BadFileCase{"Truncated", R"({"version":1,"ints":{"goldKey":)", "parse error"},
        BadFileCase{"Array", "[1,2]", "not a JSON object"},
        BadFileCase{"NoVersion", R"({"ints":{},"floats":{},"strings":{}})", "\"version\" is missing"},
        BadFileCase{"NewerVersion", R"({"version":2,"ints":{},"floats":{},"strings":{}})",
                    "\"version\" is 2"},
        BadFileCase{"MissingSection", R"({"version":1,"ints":{},"floats":{}})", "\"strings\" is missing"},
        BadFileCase{"SectionNotObject", R"({"version":1,"ints":[],"floats":{},"strings":{}})",
                    "\"ints\" is not a JSON object"},
        BadFileCase{"IntIsText", R"({"version":1,"ints":{"goldKey":"5"},"floats":{},"strings":{}})",
                    "\"ints\".\"goldKey\""},
        BadFileCase{"IntTooBig", R"({"version":1,"ints":{"goldKey":4294967296},"floats":{},"strings":{}})",
                    "not a 32-bit integer"},
        BadFileCase{"IntIsFraction", R"({"version":1,"ints":{"goldKey":1.5},"floats":{},"strings":{}})",
                    "not a 32-bit integer"},
        BadFileCase{"FloatIsNull", R"({"version":1,"ints":{},"floats":{"v":null},"strings":{}})",
                    "not a finite number"},
        BadFileCase{"StringIsNumber", R"({"version":1,"ints":{},"floats":{},"strings":{"s":1}})",
                    "not a string"},
        BadFileCase{"KeyInTwoSections", R"({"version":1,"ints":{"k":1},"floats":{"k":1.0},"strings":{}})",
                    "already stored as an int"},
        BadFileCase{"UnknownMember", R"({"version":1,"ints":{},"floats":{},"strings":{},"bools":{}})",
                    "unknown member \"bools\""}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.label); });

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
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
    EXPECT_TRUE(warnings_.empty());
}

}  // namespace
