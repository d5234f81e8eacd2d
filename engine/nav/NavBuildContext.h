#pragma once

#include "Recast.h"

namespace engine {

// Recast's build context, with its warnings and errors sent to the engine log.
class NavBuildContext : public rcContext {
  public:
    NavBuildContext();

  protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override;
};

}  // namespace engine
