#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "game/combat/SceneryLookup.h"

namespace engine {
class SceneObject;
}

class Door;

// The scene's doors ("Door") by scene object, with the hit count of doors without their own. One per scene.
class DoorManager : public engine::Component, public engine::SceneSingleton<DoorManager> {
  public:
    std::vector<engine::SceneObject*> doors;
    SceneryLookup::Map<Door> doorsDict;
    int doorHP = 1;

    void Fields(engine::FieldVisitor& v) override;

    // One hit to the door of `door` from a blast at `from`; an object no door registered is ignored.
    void DamageDoor(engine::SceneObject* door, glm::vec3 from);
    // The registered door of `obj`, or null.
    Door* Find(const engine::SceneObject* obj) const;

  protected:
    void OnWake() override;
    void OnFirstFrame() override;
};
