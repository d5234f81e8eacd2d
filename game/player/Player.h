#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
class Outline;
class SceneObject;
}  // namespace engine

// The player's stickman as the rest of the game knows it: switches its outline and view indicator, and
// registers the stickman and its body material with the PlayerManager.
class Player : public engine::Component {
  public:
    bool useViewIndicator = false;
    bool outlinesEnable = false;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Outline* outline = nullptr;
    engine::SceneObject* viewObject = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    bool killMe = false;
    bool damageMe = false;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnWake() override;
    void OnFirstFrame() override;
};
