#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class SceneObject;
}

// The child-rescue win condition of a level: which bots are tied-up children, and the win when the last of
// them is freed. Every level carries one; the list stays empty on levels without children.
//
// A child lost before it is freed (into the water, under a bowling ball) can never be freed, so it stops
// counting: the level is won when every child still to be had is freed, and when the last waiting child is
// lost with none freed the match ends as a plain game over rather than running on unwinnable.
class ChildModeCondition : public engine::Component, public engine::SceneSingleton<ChildModeCondition> {
  public:
    std::vector<engine::SceneObject*> childsInScene;

    void Fields(engine::FieldVisitor& v) override;

    // Whether `obj` is one of the scene's children (freed children stay listed).
    bool AmIChild(const engine::SceneObject* obj) const;
    // The same asked of the scene's instance; false when the scene has none.
    static bool IsChild(const engine::SceneObject* obj);

    // Bus handlers.
    void ChildCollected(engine::SceneObject* obj);
    void ChildLost(engine::SceneObject* obj);
    void ChildKilled(engine::SceneObject* obj, engine::SceneObject* killer);

    int collected() const { return childsCollected; }
    int lost() const { return childsLost; }

  protected:
    void OnWake() override;
    void OnFirstFrame() override;

  private:
    void FindChildren();
    bool StillWaiting(const engine::SceneObject* obj) const;
    void CheckEnd();

    bool collectChildToWin = false;
    int childsCollected = 0;
    int childsLost = 0;
    std::vector<const engine::SceneObject*> lostChildren;
    bool ended = false;
};
