/*
 * Collects log lines through a sink between Begin and End, and judges the error lines against the
 * parts a test declared. LogSince keeps no lines of its own: it remembers a position in the
 * current capture and reads on from there. Positions count from the last clearing, so a LogSince
 * that outlives a Clear or Begin needs a Restart.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace test {

LogCapture& LogCapture::Current() {
    static LogCapture capture;
    return capture;
}

void LogCapture::ExpectError(std::string_view part) {
    expected_.emplace_back(part);
}
void LogCapture::AllowError(std::string_view part) {
    allowed_.emplace_back(part);
}

std::vector<std::string> LogCapture::Lines(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const Line& line : lines_)
        if (line.level == level) out.push_back(line.text);
    return out;
}

bool LogCapture::Saw(engine::LogLevel level, std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.level == level && line.text.find(part) != std::string::npos;
    });
}

// Starts with no lines or expectations left from the test before, and remembers the log switch for
// End to put back.
void LogCapture::Begin() {
    lines_.clear();
    expected_.clear();
    allowed_.clear();
    wasEnabled_ = engine::Log::Enabled();
    engine::Log::SetEnabled(true);
    // The sink holds this object's address, so End must run before the object goes. The text is
    // copied because a string_view does not own it.
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

// Lines and expectations stay, so Problems can still be asked afterwards.
void LogCapture::End() {
    engine::Log::SetSink({});
    engine::Log::SetEnabled(wasEnabled_);
}

// Plain substring search: "bo" accepts "boom", and an empty part is found in every line.
bool LogCapture::Expected(const std::string& line) const {
    const auto within = [&](const std::string& part) { return line.find(part) != std::string::npos; };
    return std::any_of(expected_.begin(), expected_.end(), within) ||
           std::any_of(allowed_.begin(), allowed_.end(), within);
}

std::vector<std::string> LogCapture::Problems() const {
    std::vector<std::string> problems;
    for (const Line& line : lines_)
        if (line.level == engine::LogLevel::Error && !Expected(line.text))
            problems.push_back("unexpected error logged: " + line.text);
    // One line may meet several expectations. Allowed parts are not looked at here, so their
    // absence is no problem.
    for (const std::string& part : expected_)
        if (!Saw(engine::LogLevel::Error, part))
            problems.push_back("expected an error containing \"" + part + "\", none was logged");
    return problems;
}

std::vector<std::string> LogSince::lines() const {
    std::vector<std::string> out;
    const std::vector<LogCapture::Line>& all = Log().lines();
    for (std::size_t i = from_; i < all.size(); ++i)
        if (!level_ || all[i].level == *level_) out.push_back(all[i].text);
    return out;
}

bool LogSince::Saw(std::string_view part) const {
    for (const std::string& line : lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace test
