#pragma once

#include "engine/core/Component.h"

namespace engine {
class Material;
class MeshRenderer;
class SceneObject;
}  // namespace engine

// A fighter's instant death (a fall out of the arena): it bursts into its explosion effect, coloured like the
// fighter (the boss material, the player's material or the bot's colour scheme), and disappears.
class Death_explode : public engine::Component {
  public:
    engine::SceneObject* main = nullptr;
    engine::MeshRenderer* rend = nullptr;
    engine::SceneObject* explodeFX = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    // Bus handler of OnKiilTargetInstantly.
    void InstantDeath(engine::SceneObject* unit);
    // Scheduled operation: paints every renderer of the burst in the fighter's material.
    void KostilNahooi();

  protected:
    void OnFirstFrame() override;

  private:
    void ExplodeFx();
    engine::Material* FighterMaterial() const;
};
