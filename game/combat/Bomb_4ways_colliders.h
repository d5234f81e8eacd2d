#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "game/combat/BlastTimer.h"

namespace engine {
class SceneObject;
}

class Bomb;
class Bomb4ways_col;

// A cross-shaped blast made of separate arm volumes: the first showing sizes and shows the arms and hides
// `objsToOff`; once `checkTime` has run out every arm applies its own blast, in the order of `scripts`, then
// the bomb explodes and the blast hides.
class Bomb_4ways_colliders : public engine::Component {
  public:
    float checkTime = 0.1f;
    glm::vec3 size{1.0f};
    Bomb* script = nullptr;
    std::vector<engine::SceneObject*> objsToOff;
    std::vector<engine::SceneObject*> collidersCubes;
    std::vector<Bomb4ways_col*> scripts;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnWake() override;
    void OnEnabled() override { timer.Start(checkTime); }
    void OnFrame() override;

  private:
    BlastTimer timer;
};
