#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

// A particle-emission switch kept by test scenes; nothing reads it during a match.
class EmitParticlesOnLand : public engine::Component {
  public:
    bool emitParticles = true;

    void Fields(engine::FieldVisitor& v) override { v.Field("emitParticles", emitParticles); }
};
