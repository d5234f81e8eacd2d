/*
 * Turns Recast's build messages into prefixed engine log lines, which are written at once or,
 * while holding, queued in order until the owner takes and releases them.
 */
#include "engine/nav/NavBuildContext.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

// Logging on, timers off: nothing here reads Recast's timings.
NavBuildContext::NavBuildContext() : rcContext(false) {
    enableLog(true);
}

void NavBuildContext::doLog(const rcLogCategory category, const char* message, const int length) {
    if (category == RC_LOG_PROGRESS) return;
    // Progress is already gone, so whatever isn't a warning counts as an error; the explicit
    // length bounds the copy.
    Report(category == RC_LOG_WARNING ? LogLevel::Warning : LogLevel::Error,
           "Navigation build: " + std::string(message, static_cast<std::size_t>(length)));
}

void NavBuildContext::Report(LogLevel level, std::string line) {
    if (holding_)
        held_.emplace_back(level, std::move(line));
    else
        Release({{level, std::move(line)}});
}

// Uses no member state, so lines taken from a context can be logged without it; any level but
// Warning comes out as an error.
void NavBuildContext::Release(const Lines& lines) {
    for (const auto& [level, line] : lines) {
        if (level == LogLevel::Warning)
            Log::Warning(line);
        else
            Log::Error(line);
    }
}

}  // namespace engine
