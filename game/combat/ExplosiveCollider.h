#pragma once

#include <vector>

#include "game/combat/BlastCollider.h"
#include "game/combat/BlastTimer.h"

class Explosive;

// The blast of an explosive barrel: a hidden trigger volume that, once shown, gathers by tag what is inside
// it (children only when asked, never bricks, never its own barrel), applies the blast in the player's name
// once `checkTime` has run out, tells its barrel and hides again. Barrels it reaches are set off in turn.
class ExplosiveCollider : public BlastCollider {
  public:
    bool damageWalls = true;
    bool damagePlayer = true;
    bool damageBots = true;
    bool damageBoss = true;
    bool damageChilds = false;
    bool pushHats = true;
    bool damageDoors = true;
    bool damageExplosives = true;
    float checkTime = 0.1f;
    Explosive* script = nullptr;
    std::vector<engine::SceneObject*> doorsTouched;
    std::vector<engine::SceneObject*> explosiveTouched;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnEnabled() override;
    void OnFrame() override;
    void Gather(const engine::Collider& other) override;

  private:
    void ApplyBlast() const;
    void GatherFighter(engine::SceneObject& obj);
    void GatherScenery(engine::SceneObject& obj);

    BlastTimer timer;
};
