#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class BoxCollider;
class RigidBody;
class SceneObject;
}  // namespace engine

// A block of eight small bricks that takes a few whole hits (its own count or the brick manager's) and then
// bursts: the intact block hides and the small bricks fly off as loose bodies, thrown up and away from the
// blast.
class Brick_8 : public engine::Component {
  public:
    bool useCustomHP = false;
    int customHP = 3;
    engine::SceneObject* bigCube = nullptr;
    engine::SceneObject* smallBrickPack = nullptr;
    std::vector<engine::SceneObject*> smallBricks;
    std::vector<engine::RigidBody*> rigidBodies;

    void Fields(engine::FieldVisitor& v) override;

    // One hit from a blast at `dmgPosition`; the hit that takes the last one bursts the block there.
    void Damage(glm::vec3 dmgPosition);
    // Bursts the block: each small brick is set loose and pushed from 2 units below `pos`.
    void Destroy(glm::vec3 pos);

    int hp() const { return HP; }

  protected:
    void OnFirstFrame() override;

  private:
    int HP = 3;
    engine::BoxCollider* myColider = nullptr;
};
