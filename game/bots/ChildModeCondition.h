#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class SceneObject;
}

// The child-rescue condition of a level: which bots are tied-up children. Every level carries one; the list
// stays empty on levels without children.
class ChildModeCondition : public engine::Component, public engine::SceneSingleton<ChildModeCondition> {
  public:
    std::vector<engine::SceneObject*> childsInScene;

    void Fields(engine::FieldVisitor& v) override;

    // Whether `obj` is one of the scene's children (freed children stay listed).
    bool AmIChild(const engine::SceneObject* obj) const;
    // The same asked of the scene's instance; false when the scene has none.
    static bool IsChild(const engine::SceneObject* obj);

  protected:
    void OnWake() override;
};
