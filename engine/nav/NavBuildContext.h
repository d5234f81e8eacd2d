#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Recast.h"
#include "engine/core/Log.h"

namespace engine {

// Recast's build context, with its warnings and errors sent to the engine log, or held back (for a build on
// another thread) until the owner releases them.
class NavBuildContext : public rcContext {
  public:
    using Lines = std::vector<std::pair<LogLevel, std::string>>;

    NavBuildContext();

    void Report(LogLevel level, std::string line);
    void Hold() { holding_ = true; }
    // The lines held since the last call, to be logged by Release on the thread that logs.
    Lines TakeHeld() { return std::exchange(held_, {}); }
    static void Release(const Lines& lines);

  protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override;

  private:
    bool holding_ = false;
    Lines held_;
};

}  // namespace engine
