#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// The switch a scene may turn off silences information lines only: warnings and errors (a failed save, a
// set-up error) always get through.
TEST(LogTest, TheSwitchSilencesInformationOnly) {
    std::vector<LogLevel> heard;
    Log::SetSink([&heard](LogLevel level, std::string_view) { heard.push_back(level); });
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        heard.clear();
        Log::SetEnabled(enabled);
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        std::vector<LogLevel> expected{LogLevel::Warning, LogLevel::Error};
        if (enabled) expected.insert(expected.begin(), LogLevel::Info);
        EXPECT_EQ(heard, expected);
    }
    Log::SetEnabled(true);
    Log::SetSink({});
}

}  // namespace
