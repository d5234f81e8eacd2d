#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

class ExplosiveCollider;

// An explosive barrel: after its hits (one by default) it shows its own blast volume, which damages and
// pushes what is around it and sets off other barrels; when that blast lands the barrel shows its explosion
// and hides.
class Explosive : public engine::Component {
  public:
    int customHP = 1;
    int damage = 1;
    ExplosiveCollider* coliderScript = nullptr;
    engine::SceneObject* fx = nullptr;
    bool pushTarget = true;
    float pushPower = 200.0f;

    void Fields(engine::FieldVisitor& v) override;

    // One hit; the hit that takes the last one detonates the barrel.
    void Damage();
    // Called by its blast volume once the blast has landed.
    void Explode();

    int hp() const { return HP; }

  protected:
    void OnFirstFrame() override;

  private:
    void Detonate();

    int HP = 1;
};
