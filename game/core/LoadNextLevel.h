#pragma once

#include "engine/core/Component.h"

// Skips to the next level when a control calls its operation "LoadNext".
class LoadNextLevel : public engine::Component {
  public:
    void Operations(engine::OperationList& ops) override;

    void LoadNext();
};
