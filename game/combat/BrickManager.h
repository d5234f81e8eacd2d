#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "game/combat/SceneryLookup.h"

namespace engine {
class SceneObject;
}

class Brick_8;

// The scene's eight-piece brick blocks ("Brick_8") by scene object, with the hit count of blocks without
// their own and the strength of the burst that throws their pieces about. One per scene.
class BrickManager : public engine::Component, public engine::SceneSingleton<BrickManager> {
  public:
    int bricks_8_HP = 3;
    float explosionForce = 500.0f;
    float explosionRaduis = 2.0f;
    float forceRange = 0.3f;  // each piece's force is explosionForce times 1 +- forceRange
    std::vector<engine::SceneObject*> bricks_8;
    SceneryLookup::Map<Brick_8> bricks_8_Dict;

    void Fields(engine::FieldVisitor& v) override;

    // One hit to the block of `brick` from a blast at `dmgPos`; an object no block registered is ignored.
    void Damage_Brick_8(engine::SceneObject* brick, glm::vec3 dmgPos);
    // A burst force: explosionForce times a random factor between 1 - forceRange and 1 + forceRange.
    float GetRandomizedForce() const;
    // The registered block of `obj`, or null.
    Brick_8* Find(const engine::SceneObject* obj) const;

  protected:
    void OnWake() override;
    void OnFirstFrame() override;
};
