#pragma once

#include "engine/core/Component.h"

// The trigger shown round the fallen boss: the breakable walls it meets come down.
class Boss_dead_wallDestructor : public engine::Component {
  public:
    void OnTriggerEnter(const engine::Collider& other) override;
};
