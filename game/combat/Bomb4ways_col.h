#pragma once

#include "game/combat/BlastCollider.h"

// One arm of a four-ways blast: a trigger volume that gathers on its own (the boss always; the player and
// bots outside boss levels or with friendly fire) and is applied by its Bomb_4ways_colliders.
class Bomb4ways_col : public BlastCollider {
  public:
    engine::SceneObject* fireFX = nullptr;
    bool friendlyFireInBossLevel = false;

    void Fields(engine::FieldVisitor& v) override;

    // The arm's blast for `bomb`.
    void ApplyBlast(const Bomb& bomb) const { HitWallsFightersAndHats(bomb); }

  protected:
    void OnWake() override;
    void OnEnabled() override { ClearWallsAndHumans(); }
    void Gather(const engine::Collider& other) override;
    void Release(const engine::Collider& other) override;
};
