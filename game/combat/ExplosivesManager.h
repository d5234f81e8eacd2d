#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "game/combat/SceneryLookup.h"

namespace engine {
class SceneObject;
}

class Explosive;

// The scene's explosive barrels ("Explosive") by scene object, for the blasts that set them off. One per
// scene.
class ExplosivesManager : public engine::Component, public engine::SceneSingleton<ExplosivesManager> {
  public:
    std::vector<engine::SceneObject*> exlposives;
    SceneryLookup::Map<Explosive> exlposivesDict;

    void Fields(engine::FieldVisitor& v) override;

    // One hit to the barrel of `obj`; an object no barrel registered is ignored.
    void DamageExplosive(engine::SceneObject* obj);
    // The registered barrel of `obj`, or null.
    Explosive* Find(const engine::SceneObject* obj) const;

  protected:
    void OnWake() override;
    void OnFirstFrame() override;
};
