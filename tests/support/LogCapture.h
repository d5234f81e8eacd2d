#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace test {

// The engine log of the running test. The test main installs one capture around every test: a passing test
// prints nothing, a failing one prints what it logged, and a test fails when it logs an error it did not declare
// with ExpectError or AllowError (or expects one that never comes).
class LogCapture {
  public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    // The capture of the running test.
    static LogCapture& Current();

    // Error lines containing `part` belong to this test, and at least one must come; an empty part accepts
    // every error line.
    void ExpectError(std::string_view part = {});
    // Error lines containing `part` are accepted but need not come: for fixtures whose small scenes leave out
    // parts that some of their tests reach.
    void AllowError(std::string_view part);

    // The text of the lines logged at `level` so far, in order.
    std::vector<std::string> Lines(engine::LogLevel level) const;
    // Whether a line at `level` containing `part` was logged.
    bool Saw(engine::LogLevel level, std::string_view part) const;
    // Forgets the lines logged so far (not the expectations).
    void Clear() { lines_.clear(); }

    // For the test main: start capturing with the log switched on, and stop, restoring the log.
    void Begin();
    void End();
    // Problems with the test's errors: the unexpected lines and the expectations nothing met.
    std::vector<std::string> Problems() const;
    const std::vector<Line>& lines() const { return lines_; }

  private:
    bool Expected(const std::string& line) const;

    std::vector<Line> lines_;
    std::vector<std::string> expected_;
    std::vector<std::string> allowed_;
    bool wasEnabled_ = true;
};

// The capture of the running test (shorthand for LogCapture::Current()).
inline LogCapture& Log() {
    return LogCapture::Current();
}

// The lines the running test logs from the moment this is made, at one level or at every level, with the log
// switched on (a level's settings may have switched it off): for reading what one step logged.
class LogSince {
  public:
    LogSince() : from_(Log().lines().size()) { engine::Log::SetEnabled(true); }
    explicit LogSince(engine::LogLevel level) : LogSince() { level_ = level; }

    std::vector<std::string> lines() const;
    bool Saw(std::string_view part) const;
    // Forgets the lines so far: reading starts again from now.
    void Restart() { from_ = Log().lines().size(); }

  private:
    std::optional<engine::LogLevel> level_;
    std::size_t from_;
};

}  // namespace test
