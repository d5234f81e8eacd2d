#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class NavAgent;
}

// A test walker for arenas without bots yet: sends its navigation agent to a random point within `radius`
// of `centre` on its first frame, then again each time it arrives or `interval` seconds have passed. Draws
// come from the scene's generator, so a run's seed decides every walk.
class RandomWalker : public engine::Component {
  public:
    engine::NavAgent* agent = nullptr;
    glm::vec3 centre{0.0f};
    float radius = 8.0f;
    float interval = 4.0f;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void NextDestination();

    float timer = 0.0f;
};
