#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FocusPause.h"

namespace {

// A run of focus events (and scale writes by the game in between), then the scale while paused and after.
struct Case {
    const char* name;
    float startScale;
    std::vector<bool> focusEvents;     // the window's focus after each event, in order
    std::optional<float> gameWrites;   // a scale the game writes after the events, before the next frame
    bool pausedAfter;
    float scaleAfter;                  // after the events and one held frame
    float scaleOnReturn;               // after focus comes back
};

class FocusPauseTest : public ::testing::TestWithParam<Case> {};

TEST_P(FocusPauseTest, PausesWhileUnfocusedAndGivesBackTheScaleTheGameWants) {
    const Case& c = GetParam();
    engine::Time time;
    time.timeScale = c.startScale;
    engine::FocusPause pause(time);
    for (bool focused : c.focusEvents) pause.SetFocused(focused);
    if (c.gameWrites) time.timeScale = *c.gameWrites;
    pause.Hold();
    EXPECT_EQ(pause.paused(), c.pausedAfter);
    EXPECT_EQ(time.timeScale, c.scaleAfter);
    pause.SetFocused(true);
    EXPECT_FALSE(pause.paused());
    EXPECT_EQ(time.timeScale, c.scaleOnReturn);
}

INSTANTIATE_TEST_SUITE_P(
    Events, FocusPauseTest,
    ::testing::Values(Case{"LossPauses", 1.0f, {false}, {}, true, 0.0f, 1.0f},
                      Case{"SlowMotionComesBack", 0.4f, {false}, {}, true, 0.0f, 0.4f},
                      Case{"TheGamesOwnPauseStays", 0.0f, {false}, {}, true, 0.0f, 0.0f},
                      Case{"TwoLossesInARowKeepTheFirstScale", 0.5f, {false, false}, {}, true, 0.0f, 0.5f},
                      Case{"LossAndReturnInOnePoll", 0.5f, {false, true}, {}, false, 0.5f, 0.5f},
                      Case{"AGainAtStartChangesNothing", 0.5f, {true}, {}, false, 0.5f, 0.5f},
                      Case{"AScaleWrittenWhileUnfocusedWaitsForTheReturn", 1.0f, {false}, 0.25f, true, 0.0f, 0.25f},
                      Case{"AScaleWrittenWhileFocusedIsLeftAlone", 1.0f, {}, 0.25f, false, 0.25f, 0.25f}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(FocusPauseQuitTest, QuittingWhileUnfocusedGivesTheScaleBack) {
    engine::Time time;
    time.timeScale = 0.75f;
    {
        engine::FocusPause pause(time);
        pause.SetFocused(false);
        ASSERT_EQ(time.timeScale, 0.0f);
    }
    EXPECT_EQ(time.timeScale, 0.75f);
}

}  // namespace
