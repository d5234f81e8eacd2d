/*
 * Checks how an input script, a file with one JSON object per line, is loaded and then asked for
 * its input at given times. The tests write their text to a file in a temporary folder, load it,
 * and look either at the joystick and presses or at the text of the error. The joystick is a state
 * that lasts until a later entry replaces it, while a press belongs to a single frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/InputScript.h"

namespace {

namespace fs = std::filesystem;
using app::InputScript;

class InputScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folders;
        // TearDown removes the folder after each test.
        dir_ = fs::temp_directory_path() / ("sb-input-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Script(const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before anyone loads the file. Each call replaces the script before it.
        std::ofstream(dir_ / "input.jsonl") << text;
        return dir_ / "input.jsonl";
    }
    InputScript Load(const std::string& text) const { return InputScript::Load(Script(text)); }
    // Returns an empty text when the file is accepted, so a test that expects a problem fails on
    // the comparison.
    static std::string LoadProblem(const fs::path& file) {
        try {
            InputScript::Load(file);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return {};
    }

    fs::path dir_;
};

TEST_F(InputScriptTest, TheJoystickHoldsTheLastStateWhoseTimeHasCome) {
    // The lines are out of time order and have a blank one between them. By time they run 0.25,
    // 0.5, 0.5, so at 0.3 s only [0, 1] has come, and before 0.25 s the stick is at rest.
    const InputScript script = InputScript::Load(
        Script("{\"t\": 0.5, \"joy\": [1, 0]}\n\n{\"t\": 0.25, \"joy\": [0, 1]}\n{\"t\": 0.5, \"joy\": [-1, 0]}\n"));
    EXPECT_EQ(script.JoystickAt(0.0), glm::vec2(0, 0));
    EXPECT_EQ(script.JoystickAt(0.3), glm::vec2(0, 1));
    EXPECT_EQ(script.JoystickAt(0.5), glm::vec2(-1, 0)) << "of equal times the later line wins";
    EXPECT_EQ(script.JoystickAt(1e9), glm::vec2(-1, 0));
}

struct BadLine {
    const char* label;
    std::string line;
    std::string problem;  // follows "<file>:2: "
};
// GoogleTest finds this overload by the argument's type and prints the label alone, which keeps
// the line of 50000 brackets out of the output.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.label;
}

class InputScriptBadLineTest : public InputScriptTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(InputScriptBadLineTest, IsAnErrorNamingFileLineAndProblem) {
    const fs::path file = Script("{\"t\": 0, \"joy\": [0, 0]}\n" + GetParam().line + "\n");
    EXPECT_THAT(LoadProblem(file), ::testing::StartsWith(file.string() + ":2: " + GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptBadLineTest,
    ::testing::Values(BadLine{"Syntax", "{\"t\": 0,}", "line 1, column 9: syntax error"},
                      BadLine{"DeeplyNested", "{\"t\": 0, \"joy\": " + std::string(50000, '[') + "}", "/joy/0/0"},
                      BadLine{"AxisBeyondAFloat", "{\"t\": 0, \"joy\": [1e300, 0]}", "\"joy\" axes must lie in -1..1"},
                      BadLine{"AxisOutOfRange", "{\"t\": 0, \"joy\": [0, -1.5]}", "\"joy\" axes must lie in -1..1"},
                      BadLine{"NegativeTime", "{\"t\": -1, \"joy\": [0, 0]}", "\"t\" must not be negative"},
                      BadLine{"UnknownKey", "{\"t\": 0, \"joy\": [0, 0], \"fire\": 1}", "unknown key \"fire\""}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.label); });

TEST_F(InputScriptTest, OnlyARegularFileIsTakenAsAScript) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);  // would block a plain open for ever
    EXPECT_EQ(LoadProblem(dir_ / "fifo"), (dir_ / "fifo").string() + ": cannot read the input script: is a FIFO");
    EXPECT_EQ(LoadProblem(dir_), dir_.string() + ": cannot read the input script: is a folder");
    EXPECT_THAT(LoadProblem(dir_ / "absent"), ::testing::HasSubstr("No such file or directory"));
}

TEST_F(InputScriptTest, APressCountsOnceInTheFrameItsTimeFallsInAndLeavesTheJoystickAlone) {
    const auto script = InputScript::Load(
        Script("{\"t\": 0, \"joy\": [0, 1]}\n{\"t\": 0.5, \"press\": \"pause\"}\n"
               "{\"t\": 0.5, \"press\": \"down\"}\n{\"t\": 1, \"joy\": [1, 0], \"press\": \"confirm\"}\n"));
    EXPECT_EQ(script.JoystickAt(0.7), glm::vec2(0, 1)) << "a press-only line keeps the joystick";
    // A frame's span leaves out its start and includes its end: a press at 0.5 is in the span from
    // 0.49 to 0.51 but not in the one from 0.5 to 0.52. Spans that meet therefore never count a
    // press twice.
    const auto at = script.PressesIn(0.49, 0.51);
    EXPECT_TRUE(at.pause && at.down);
    EXPECT_FALSE(at.confirm || at.up);
    EXPECT_FALSE(script.PressesIn(0.5, 0.52).pause) << "only the frame it falls in";
    EXPECT_TRUE(script.PressesIn(0.99, 1.0).confirm);
    EXPECT_EQ(script.JoystickAt(1.0), glm::vec2(1, 0));
}

TEST_F(InputScriptTest, BadPressLinesAreNamedWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"t": 1})", "\"joy\" or \"press\" is missing"},
        {R"({"t": 1, "press": "jump"})", "\"press\" must be one of"},
        {R"({"t": 1, "press": 3})", "\"press\" must be one of"},
    };
    for (const auto& [line, problem] : cases) {
        SCOPED_TRACE(line);
        try {
            InputScript::Load(Script(std::string("{\"t\": 0, \"joy\": [0, 0]}\n") + line + "\n"));
            // Doesn't leave the test, so the remaining lines are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(":2: "), std::string::npos) << what;
            EXPECT_NE(what.find(problem), std::string::npos) << what;
        }
    }
}

}  // namespace
