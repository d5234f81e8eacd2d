#pragma once

#include "engine/core/Component.h"
#include "game/core/BotsTeam.h"

// A computer-controlled fighter's identity as the rest of the fighter reads it: its side, and whether it is a
// tied-up child waiting to be freed.
class Bot : public engine::Component {
  public:
    BotsTeam team = BotsTeam::NoTeam;
    bool childMode = false;

    void Fields(engine::FieldVisitor& v) override;
};
