/*
 * Checks the report of start-up and frame times. The arithmetic is tested with made-up clock times
 * passed to FrameShown in rising order, so the results in the JSON summary can be compared with
 * known numbers without waiting.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/FrameTimes.h"

namespace {

using app::FrameTimes;
using std::chrono::milliseconds;

TEST(FrameTimesTest, StartUpRunsToTheFirstFrameAndEachLaterFrameIsTimedFromTheOneBefore) {
    const FrameTimes::Clock::time_point t0{};
    FrameTimes times(t0);
    // Null rather than 0 tells "nothing measured yet" apart from a real time of zero.
    EXPECT_TRUE(times.Summary()["startupMs"].is_null());
    EXPECT_TRUE(times.Summary()["medianMs"].is_null());

    times.FrameShown(t0 + milliseconds(240));
    const int gaps[] = {16, 17, 15, 16, 50};
    auto at = t0 + milliseconds(240);
    for (const int gap : gaps) times.FrameShown(at += milliseconds(gap));

    const nlohmann::json s = times.Summary();
    EXPECT_DOUBLE_EQ(s["startupMs"].get<double>(), 240.0);
    EXPECT_EQ(s["frameCount"], 5);
    EXPECT_EQ(s["framesMs"], nlohmann::json({16.0, 17.0, 15.0, 16.0, 50.0}));
    // In order the gaps are 15, 16, 16, 17 and 50, so the middle one is 16 and the single slow
    // frame doesn't move it.
    EXPECT_DOUBLE_EQ(s["medianMs"].get<double>(), 16.0);
    EXPECT_DOUBLE_EQ(s["p99Ms"].get<double>(), 50.0);  // nearest rank: the slowest of five
    EXPECT_TRUE(s["screenshotMs"].is_null());
}

TEST(FrameTimesTest, TheScreenshotFrameIsKeptApartFromThePlayedFrames) {
    const FrameTimes::Clock::time_point t0{};
    FrameTimes times(t0);
    times.FrameShown(t0 + milliseconds(200));
    times.FrameShown(t0 + milliseconds(216));
    times.FrameShown(t0 + milliseconds(234));
    // The flag marks the screenshot's frame. Its 344 - 234 = 110 ms goes to screenshotMs alone;
    // among the played frames it would have become the p99.
    times.FrameShown(t0 + milliseconds(344), true);

    const nlohmann::json s = times.Summary();
    EXPECT_EQ(s["frameCount"], 2);
    EXPECT_EQ(s["framesMs"], nlohmann::json({16.0, 18.0}));
    EXPECT_DOUBLE_EQ(s["p99Ms"].get<double>(), 18.0);
    EXPECT_DOUBLE_EQ(s["screenshotMs"].get<double>(), 110.0);
}

TEST(FrameTimesTest, AnUnwritableFileIsNamed) {
    const FrameTimes times(FrameTimes::Clock::now());
    try {
        times.Write("/nonexistent-dir/times.json");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/times.json"), std::string::npos);
    }
}

}  // namespace
