/*
 * Builds each log line and sends it either to the installed sink or to standard error. The enabled
 * flag, the sink and the memory of lines already written are function-local statics, created on
 * first use, so logging also works during static initialisation. Repeats are filtered just on the
 * standard error path.
 */
#include "engine/core/Log.h"

#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

bool& enabledFlag() {
    static bool enabled = true;
    return enabled;
}

Log::Sink& sink() {
    static Log::Sink s;
    return s;
}

// Whether `line` is new to standard error. The sets are bounded; past them, lines are written again. A line seen
// before (a warning logged every frame) is looked up without copying it.
bool FirstTime(LogLevel level, const std::string& line) {
    // One set per level, indexed by the enum's value, so a new LogLevel needs a larger array. The
    // limit of 4096 counts lines of the three levels together.
    static std::array<std::set<std::string, std::less<>>, 3> written;
    static std::size_t remembered = 0;
    constexpr std::size_t kMostRemembered = 4096;
    if (remembered >= kMostRemembered) return true;
    std::set<std::string, std::less<>>& seen = written[static_cast<std::size_t>(level)];
    if (seen.contains(line)) return false;
    seen.insert(line);
    ++remembered;
    return true;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Info(std::string_view message, const SceneObject* context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, const SceneObject* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const SceneObject* context) {
    Write(LogLevel::Error, message, context);
}

void Log::SetEnabled(bool enabled) {
    enabledFlag() = enabled;
}
bool Log::Enabled() {
    return enabledFlag();
}
void Log::SetSink(Sink s) {
    sink() = std::move(s);
}

void Log::Write(LogLevel level, std::string_view message, const SceneObject* context) {
    // Tested before the line is built, so a switched-off information message costs no string work.
    if (!enabledFlag() && level == LogLevel::Info) return;
    std::string line(message);
    // The path becomes part of the line, so the same warning from two objects with different paths
    // counts as two distinct lines.
    if (context) line += " (" + context->Path() + ")";
    if (sink()) {
        sink()(level, line);
        return;
    }
    if (FirstTime(level, line)) std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

}  // namespace engine
