/*
 * Checks that requests made through Vibrator::Device() reach the installed vibrator while
 * vibration is enabled, and how a gamepad turns a pattern into rumble time. The recorder's
 * destructor uninstalls it and switches vibration back on, so this shared state doesn't leak into
 * later tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/platform/Vibrator.h"
#include "engine/platform/VibratorGamepad.h"
#include "tests/engine/platform/VibratorRecorder.h"
#include "tests/support/TestName.h"

namespace {

using engine::Vibrator;

TEST(VibratorTest, RequestsGoToTheInstalledVibratorWhileVibrationIsOn) {
    test::VibratorRecorder recorder;
    Vibrator::Device().Vibrate(100);  // nothing installed: silent
    EXPECT_TRUE(recorder.calls.empty());

    recorder.Install();
    Vibrator::Device().Pop();
    Vibrator::Device().VibrateDefault();
    // A request made while vibration is off is dropped, not queued: no "100" turns up in the list
    // after it is enabled again.
    Vibrator::SetEnabled(false);
    Vibrator::Device().Vibrate(100);
    Vibrator::SetEnabled(true);
    Vibrator::Device().Vibrate({0, 50, 20, 50}, -1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"30", "400", "pattern 0,50,20,50 repeat -1"}));
}

// Entries alternate off and on times, starting with off, and `on` is the expected sum of the on
// times. {10, 50, 20, 70, 5} gives 50 + 70 = 120; the -5 in {0, -5, 0, 30} adds nothing, leaving
// 30.
struct PatternCase {
    std::vector<std::int64_t> pattern;
    std::int64_t on;
};
void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << "pattern";
    for (const std::int64_t step : c.pattern) *os << " " << step;
}

class VibratorGamepadPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(VibratorGamepadPatternTest, APatternRumblesForItsOnTime) {
    EXPECT_EQ(engine::VibratorGamepad::OnTime(GetParam().pattern), GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(Patterns, VibratorGamepadPatternTest,
                         ::testing::Values(PatternCase{{}, 0}, PatternCase{{100}, 0}, PatternCase{{0, 200}, 200},
                                           PatternCase{{10, 50, 20, 70, 5}, 120}, PatternCase{{0, -5, 0, 30}, 30}),
                         [](const auto& i) {
                             std::string n = "pattern";
                             for (auto step : i.param.pattern) n += "_" + test::NumberName(static_cast<double>(step));
                             return n;
                         });

TEST(VibratorGamepadTest, WithoutAControllerNothingHappens) {
    engine::VibratorGamepad gamepad;
    gamepad.Prepare();
    gamepad.Vibrate(200);
    gamepad.Vibrate({0, 100}, 0);
    SUCCEED();
}

}  // namespace
