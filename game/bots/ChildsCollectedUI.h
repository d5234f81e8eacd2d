#pragma once

#include "engine/ui/IconColumn.h"
#include "game/bots/ChildMagPatron.h"

// The on-screen column of the level's children, one icon lit per child freed. Hidden (its parent object) on
// levels that are not won by freeing children.
class ChildsCollectedUI : public engine::IconColumn<ChildMagPatron> {
  public:
    void Operations(engine::OperationList& ops) override;

    // Bus handler: one more child freed.
    void ChildCollected(engine::SceneObject* obj);
    // Scheduled by name once the children are known: one unlit icon per child.
    void DelayCheck();

  protected:
    void OnFirstFrame() override;
};
