/*
 * Checks how engine::JsonFile copes with extreme input: nesting past its limit, huge broken
 * tokens, values too long to quote, and paths that are not regular files. Text helpers build the
 * inputs, ParseProblem and ReadProblem turn a LoadError into its message, and the tests compare
 * that message and bound its length. The read tests work in a temporary folder that is removed
 * after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <utility>

#include "engine/data/JsonFile.h"
#include "engine/data/LoadError.h"

namespace {

using engine::JsonFile;
using nlohmann::json;
using ::testing::HasSubstr;

std::string Repeat(const std::string& part, std::size_t times) {
    std::string out;
    out.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += part;
    return out;
}

// Gives nested empty arrays: Arrays(3) is "[[[]]]".
std::string Arrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The one problem Parse reports for `text`, or "" when it parses.
std::string ParseProblem(const std::string& text) {
    try {
        JsonFile::Parse(text, "levels/deep.json");
    } catch (const engine::LoadError& e) {
        EXPECT_EQ(e.problems().size(), 1u);
        return e.problems().front();
    }
    return {};
}

struct DeepCase {
    const char* label;
    std::string text;
    std::string path;  // where the message says the nesting went too deep
};
// GoogleTest calls this to print a parameter, so a failure shows the short label and not the text
// of up to hundreds of thousands of characters.
void PrintTo(const DeepCase& c, std::ostream* os) {
    *os << c.label;
}

class JsonFileDeepTest : public ::testing::TestWithParam<DeepCase> {};

// Far deeper than any real file and deep enough to exhaust the stack of a recursive walk: refused while
// parsing, naming the file and the path, with a message of a few lines at most.
TEST_P(JsonFileDeepTest, IsRefusedNamingTheFileAndWhereItWentTooDeep) {
    const std::string problem = ParseProblem(GetParam().text);
    EXPECT_THAT(problem, HasSubstr("levels/deep.json: " + GetParam().path));
    EXPECT_THAT(problem, HasSubstr("nested deeper than 256 levels"));
    EXPECT_LT(problem.size(), 300u);
}

// The expected path keeps the first seven steps and the last three:
// "/objects/0/components/0/speed/0/0" is seven, then "..." and "0/0/0". The unclosed text must
// also be refused for its depth, not for its missing brackets, which shows that the limit acts
// before the end of the text is reached.
INSTANTIATE_TEST_SUITE_P(
    Shapes, JsonFileDeepTest,
    ::testing::Values(
        DeepCase{"Arrays", Arrays(50000), "/0/0/0/0/0/0/0/.../0/0/0"},
        DeepCase{"Objects", Repeat(R"({"a":)", 50000) + "1" + std::string(50000, '}'), "/a/a/a/a/a/a/a/.../a/a/a"},
        DeepCase{"InsideALevel",
                 R"({"objects": [{"name": "A", "components": [{"type": "T", "speed": )" + Arrays(20000) + "}]}]}",
                 "/objects/0/components/0/speed/0/0/.../0/0/0"},
        DeepCase{"Unclosed", std::string(100000, '['), "/0/0/0/0/0/0/0/.../0/0/0"}),
    [](const ::testing::TestParamInfo<DeepCase>& info) { return std::string(info.param.label); });

// The limit is inclusive and counts the outermost array: kMaxDepth brackets parse and one more is
// refused.
TEST(JsonFileTest, NestingUpToTheLimitParses) {
    EXPECT_EQ(ParseProblem(Arrays(JsonFile::kMaxDepth)), "");
    EXPECT_THAT(ParseProblem(Arrays(JsonFile::kMaxDepth + 1)), HasSubstr("nested deeper"));
}

TEST(JsonFileTest, AHugeBadTokenIsNotQuotedWhole) {
    // Both texts fail at a token of about 100000 characters, one a number too large for a double,
    // the other a string with an unknown escape at its end. The message may quote only a part of
    // it.
    const std::pair<std::string, std::string> cases[] = {
        {"[" + std::string(100000, '9') + "]", "levels/deep.json: number overflow parsing '999"},
        {"[\"" + std::string(100000, 'x') + "\\q\"]", "levels/deep.json: line 1, column"},
    };
    for (const auto& [text, start] : cases) {
        const std::string problem = ParseProblem(text);
        EXPECT_THAT(problem, ::testing::StartsWith(start));
        EXPECT_LT(problem.size(), 300u) << problem.substr(0, 300);
    }
}

// Builds from the inside out in a loop, so the depth costs no stack: Deep(2) is [[1]]. Moving the
// value at each step avoids copying the whole nest again.
json Deep(std::size_t depth) {
    json value = 1;
    for (std::size_t i = 0; i < depth; ++i) {
        json outer = json::array();
        outer.push_back(std::move(value));
        value = std::move(outer);
    }
    return value;
}

TEST(JsonFileTest, BriefQuotesShortValuesWholeAndCutsLongOnesWithoutRenderingThem) {
    struct Case {
        json value;
        std::string brief;
    };
    // Long values are cut after 40 bytes and "..." is added. The number list up to "16," is 1 + 18
    // + 21 = 40 bytes. In the accented case the quote and 19 two-byte characters make 39, and a
    // twentieth would end at 41, so it is dropped whole.
    const Case cases[] = {
        {5, "5"},
        {"fast", "\"fast\""},
        {json::array({1, 2}), "[1,2]"},
        {json{{"a", 1}, {"b", json::array()}}, R"({"a":1,"b":[]})"},
        {nullptr, "null"},
        {json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}),
         "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,..."},
        {std::string(1000000, 'x'), "\"" + std::string(39, 'x') + "..."},
        {Deep(100000), std::string(40, '[') + "..."},
        {Repeat("\xc3\xa9", 30), "\"" + Repeat("\xc3\xa9", 19) + "..."},  // never half a character
    };
    for (const Case& c : cases) EXPECT_EQ(JsonFile::Brief(c.value), c.brief);
}

class JsonFileReadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("sb-jsonfile-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string ReadProblem(const std::filesystem::path& file) const {
        // Opening a FIFO for reading blocks until a writer appears, so the read runs on its own
        // thread and the test can give up on it.
        auto read = std::async(std::launch::async, [&] {
            try {
                JsonFile::Read(file, "levels/x.json");
            } catch (const engine::LoadError& e) {
                return e.problems().front();
            }
            return std::string();
        });
        // The destructor of a future from std::async waits for its thread, so merely returning
        // after a timeout would hang as well.
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "reading " << file << " hangs";
            std::abort();  // the thread cannot be stopped
        }
        return read.get();
    }

    std::filesystem::path dir_;
};

TEST_F(JsonFileReadTest, OnlyRegularFilesAreRead) {
    // Nothing writes to this FIFO and /dev/zero has no end, so trying to read either would not
    // finish. The messages use the display name given to Read, not the real path.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(dir_ / "folder");
    EXPECT_EQ(ReadProblem(dir_ / "fifo"), "levels/x.json: cannot read the file: is a FIFO");
    EXPECT_EQ(ReadProblem(dir_ / "folder"), "levels/x.json: cannot read the file: is a folder");
    EXPECT_EQ(ReadProblem("/dev/zero"), "levels/x.json: cannot read the file: is a device");
    EXPECT_EQ(ReadProblem(dir_ / "absent"), "levels/x.json: file not found");
}

}  // namespace
