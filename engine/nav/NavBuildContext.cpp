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
    const std::string line = "Navigation build: " + std::string(message, static_cast<std::size_t>(length));
    if (category == RC_LOG_WARNING) {
        Log::Warning(line);
    } else {
        Log::Error(line);
    }
}

}  // namespace engine
