#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class Sprite;
class Transform;
}  // namespace engine

// One marker of a bot or the boss: a cross over its target on the screen, or, for a target off the screen or
// near its edge, an arrow pinned to the edge pointing from the player towards the target.
class BotPointer : public engine::Component {
  public:
    glm::vec3 toPosition{0.0f};
    glm::vec3 fromPosition{0.0f};
    glm::vec3 dir{0.0f};
    float angle = 0.0f;

    void Fields(engine::FieldVisitor& v) override;

    // Binds the marker to `target`, tinted in the target's colour when `colored` is set outside boss levels.
    void Setup(engine::Transform* _target, engine::Camera* cam, bool colored);

    bool showsArrow() const { return arrow; }

  protected:
    void OnWake() override;
    void OnFrame() override;

  private:
    engine::Sprite* arrowSprite = nullptr;
    engine::Sprite* crossSprite = nullptr;
    engine::RectTransform* pointerRectTransform = nullptr;
    engine::Image* pointerImage = nullptr;
    engine::Image* shadow = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::Camera* uiCamera = nullptr;
    glm::vec3 targetPosition{0.0f};
    engine::Transform* player = nullptr;
    engine::Transform* target = nullptr;
    bool arrow = false;
};
