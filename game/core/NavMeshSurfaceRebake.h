#pragma once

#include "engine/core/Component.h"

namespace engine {
class NavSurface;
}

// Rebuilds the arena's navigation surface a tenth of a second after the scene starts and a tenth of a second
// after the last wall that fell (`OnRebakeNavMesh`): walls falling closer together than that cause one
// rebuild.
class NavMeshSurfaceRebake : public engine::Component {
  public:
    static constexpr float kDelay = 0.1f;

    bool rebake = false;
    engine::NavSurface* surface = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    void Rebake();

  protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

  private:
    float timer = 0.0f;
    bool rebakePls = false;
};
