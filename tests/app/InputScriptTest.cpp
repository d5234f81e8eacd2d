#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/InputScript.h"

namespace {

class InputScriptTest : public ::testing::Test {
  protected:
    app::InputScript Load(const std::string& text) {
        std::ofstream(file) << text;
        return app::InputScript::Load(file);
    }
    void TearDown() override { std::filesystem::remove(file); }

    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("stickblast-input-" + std::to_string(::getpid()) + ".jsonl");
};

TEST_F(InputScriptTest, APressCountsOnceInTheFrameItsTimeFallsInAndLeavesTheJoystickAlone) {
    const auto script = Load("{\"t\": 0, \"joy\": [0, 1]}\n{\"t\": 0.5, \"press\": \"pause\"}\n"
                             "{\"t\": 0.5, \"press\": \"down\"}\n{\"t\": 1, \"joy\": [1, 0], \"press\": \"confirm\"}\n");
    EXPECT_EQ(script.JoystickAt(0.7), glm::vec2(0, 1)) << "a press-only line keeps the joystick";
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
            Load(std::string("{\"t\": 0, \"joy\": [0, 0]}\n") + line + "\n");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(":2: "), std::string::npos) << what;
            EXPECT_NE(what.find(problem), std::string::npos) << what;
        }
    }
}

}  // namespace
