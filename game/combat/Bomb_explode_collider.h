#pragma once

#include <vector>

#include "game/combat/BlastCollider.h"
#include "game/combat/BlastTimer.h"

// The ordinary blast of a bomb: a hidden trigger volume that, once shown, gathers by tag what is inside it
// (one switch per kind of target; in a boss level the boss always, the player and bots only with friendly
// fire), applies the blast once `checkTime` has run out, calls back its bomb's Explode and hides again.
class Bomb_explode_collider : public BlastCollider {
  public:
    bool damageWalls = true;
    bool damagePlayer = true;
    bool damageBots = true;
    bool damageBoss = true;
    bool pushHats = true;
    bool damageDoors = true;
    bool damageExplosives = true;
    bool damageBricks = true;
    bool friendlyFireInBossLevel = false;
    float checkTime = 0.1f;
    Bomb* script = nullptr;
    std::vector<engine::SceneObject*> doorsTouched;
    std::vector<engine::SceneObject*> explosiveTouched;
    std::vector<engine::SceneObject*> bricksTouched;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void Gather(const engine::Collider& other) override;

  private:
    void ApplyBlast(const Bomb& bomb) const;
    void GatherFighter(engine::SceneObject& obj);
    void GatherScenery(engine::SceneObject& obj);

    BlastTimer timer;
};
