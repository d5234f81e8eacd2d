#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
class MeshRenderer;
class SceneObject;
}  // namespace engine

// Shows the bot's body in its damage material for `flashRate` seconds when it is hit; hits during a flash do
// not lengthen it.
class botMeshFlash : public engine::Component {
  public:
    float flashRate = 0.15f;
    engine::SceneObject* main = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    bool autoFindMaterial = true;
    engine::Material* flashMaterial = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    // Bus handler of OnDamageTarget.
    void DamageTarget(engine::SceneObject* target, int dmg, engine::SceneObject* bomber);
    // Scheduled operation: takes the damage material from the bot registry when `autoFindMaterial` is set.
    void DebugDelay();

    bool isFlashing() const { return flashing; }

  protected:
    void OnFirstFrame() override;

  private:
    engine::Routine Flash();

    engine::Material* normMaterial = nullptr;
    bool flashing = false;
};
