#include "engine/core/Log.h"

#include <cstdio>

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

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Info(std::string_view message, const SceneObject* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const SceneObject* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const SceneObject* context) { Write(LogLevel::Error, message, context); }

void Log::SetEnabled(bool enabled) { enabledFlag() = enabled; }
bool Log::Enabled() { return enabledFlag(); }
void Log::SetSink(Sink s) { sink() = std::move(s); }

void Log::Write(LogLevel level, std::string_view message, const SceneObject* context) {
    if (!enabledFlag() && level == LogLevel::Info) return;
    std::string line(message);
    if (context) line += " (" + context->Path() + ")";
    if (sink()) {
        sink()(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

}  // namespace engine
