/*
 * Feeds log lines to a separate capture, case by case, and compares the number of problems it
 * reports with the number the case names. A second test checks that a LogSince sees just the later
 * lines of its level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestName.h"

namespace {

using engine::Log;

struct CaptureCase {
    const char* what;
    std::vector<std::string> expected;  // ExpectError parts
    std::vector<std::string> allowed;   // AllowError parts
    std::vector<std::string> errors;    // error lines logged
    // Undeclared error lines plus expectations that no line met.
    std::size_t problems;
};
// GoogleTest finds this through the argument's namespace and prints the case's words in place of
// the struct's raw bytes.
void PrintTo(const CaptureCase& c, std::ostream* os) {
    *os << c.what;
}

class LogCaptureTest : public ::testing::TestWithParam<CaptureCase> {};

// A second capture run inside the test's own one, which takes the log back afterwards.
TEST_P(LogCaptureTest, ReportsUndeclaredErrorsAndExpectationsNothingMet) {
    const CaptureCase& c = GetParam();
    test::LogCapture capture;
    capture.Begin();
    for (const std::string& part : c.expected) capture.ExpectError(part);
    for (const std::string& part : c.allowed) capture.AllowError(part);
    Log::Warning("a warning is never a problem");
    for (const std::string& line : c.errors) Log::Error(line);
    // Detaches the inner capture but keeps its lines, which the checks below read.
    capture.End();
    // End left the log with no sink, so the running test's capture begins again, which also
    // empties its lines and expectations.
    test::LogCapture::Current().Begin();
    EXPECT_EQ(capture.Problems().size(), c.problems);
    EXPECT_EQ(capture.Lines(engine::LogLevel::Error), c.errors);
}

// In the mixed case "boom" is allowed and "bang" is not, which makes 1 problem; the empty part
// matches both lines and is thereby met as an expectation too, which makes 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogCaptureTest,
    ::testing::Values(CaptureCase{"nothing logged", {}, {}, {}, 0},
                      CaptureCase{"an undeclared error", {}, {}, {"boom"}, 1},
                      CaptureCase{"an expected error", {"bo"}, {}, {"boom"}, 0},
                      CaptureCase{"an expected error that never comes", {"boom"}, {}, {}, 1},
                      CaptureCase{"an allowed error need not come", {}, {"boom"}, {}, 0},
                      CaptureCase{"an allowed error and another", {}, {"boom"}, {"boom", "bang"}, 1},
                      CaptureCase{"an empty part accepts every error", {""}, {}, {"boom", "bang"}, 0}),
    test::ByWhat());

TEST(LogSinceTest, ReadsOnlyWhatCameAfterItAtItsLevel) {
    Log::Warning("before");
    // Starts at the position after "before"; "info" comes later but at another level, so one line
    // remains.
    const test::LogSince warnings(engine::LogLevel::Warning);
    Log::Info("info");
    Log::Warning("after");
    EXPECT_EQ(warnings.lines(), (std::vector<std::string>{"after"}));
    EXPECT_TRUE(warnings.Saw("aft"));
    EXPECT_FALSE(warnings.Saw("before"));
}

}  // namespace
