#pragma once

#include "engine/ui/IconColumn.h"
#include "game/bots/Bot_alive_patron.h"

// The on-screen column of the enemy team, one icon per member, each going dark at a member's death. Hidden (its
// parent object) unless the level's settings ask for it.
class Bots_alive_UI : public engine::IconColumn<Bot_alive_patron> {
  public:
    void Operations(engine::OperationList& ops) override;

    // Bus handler: an enemy team member died.
    void EnemyDead(engine::SceneObject* obj);
    // Scheduled by name once the bots have registered: every living enemy's icon, lit.
    void DelayCheck();

  protected:
    void OnFirstFrame() override;
};
