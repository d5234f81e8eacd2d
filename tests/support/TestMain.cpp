#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/LogCapture.h"

namespace {

const char* LevelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info:
            return "info";
        case engine::LogLevel::Warning:
            return "warning";
        case engine::LogLevel::Error:
            return "error";
    }
    return "?";
}

// Captures the engine log around every test; fails a test on an error it did not declare, and prints the log of
// a failed test.
class LogListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { test::LogCapture::Current().Begin(); }

    void OnTestEnd(const ::testing::TestInfo& info) override {
        test::LogCapture& capture = test::LogCapture::Current();
        capture.End();
        for (const std::string& problem : capture.Problems()) ADD_FAILURE() << problem;
        if (!info.result()->Failed()) return;
        for (const test::LogCapture::Line& line : capture.lines())
            std::printf("[log %s] %s\n", LevelName(line.level), line.text.c_str());
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LogListener);
    return RUN_ALL_TESTS();
}
