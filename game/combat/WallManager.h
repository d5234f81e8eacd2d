#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "game/combat/SceneryLookup.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

class Wall;

// The scene's walls, breakable ("Wall") and not ("Wall_unbreakable"), by scene object: blasts hit them
// through DamageWall, bowling balls and the boss's death knock them down through KillWall. Also holds the hit
// count of walls without their own and the materials shown as a wall weakens. One per scene.
class WallManager : public engine::Component, public engine::SceneSingleton<WallManager> {
  public:
    int wallHP = 3;
    bool useDamagedMaterials = false;
    // materials[i] is shown while a wall has i + 1 hits left.
    std::vector<engine::Material*> materials;
    std::vector<engine::SceneObject*> walls;
    SceneryLookup::Map<Wall> wallsDict;

    void Fields(engine::FieldVisitor& v) override;

    // One hit to the wall of `wall`; an object no wall registered is ignored.
    void DamageWall(engine::SceneObject* wall);
    // Knocks the wall of `wall` down whatever its hits left; an object no wall registered is ignored.
    void KillWall(engine::SceneObject* wall);
    // The damaged material for `hp` hits left, or null when there is none (or damaged materials are off).
    engine::Material* GetMaterialByHP(int hp) const;
    // The registered wall of `obj`, or null.
    Wall* Find(const engine::SceneObject* obj) const;

  protected:
    void OnWake() override;
    void OnFirstFrame() override;
};
