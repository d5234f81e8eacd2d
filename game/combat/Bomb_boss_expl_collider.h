#pragma once

#include "game/combat/BlastCollider.h"
#include "game/combat/BlastTimer.h"

// The blast of boss-level bombs: gathers the player and bots (never the boss), walls and hats, with no
// switches, and lands like the ordinary blast once `checkTime` has run out.
class Bomb_boss_expl_collider : public BlastCollider {
  public:
    float checkTime = 0.1f;
    Bomb* script = nullptr;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void Gather(const engine::Collider& other) override;

  private:
    BlastTimer timer;
};
