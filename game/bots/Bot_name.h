#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class SceneObject;
class Template;
class Transform;
}  // namespace engine

class Bot;
class Hitpoints;

// A fighter's display name, read by the score table, and its floating name plate. With GetRandomBotName the
// name is taken from the bot registry's pool on the first frame. The plate is made only for a fighter marked
// iAmPlayer while the level shows nicknames; it appears a second after the match starts (a tied-up child's
// once it is freed), follows the fighter on the screen and hides at the match end and at the fighter's death.
class Bot_name : public engine::Component {
  public:
    bool GetRandomBotName = true;
    std::string currentName;
    engine::SceneObject* main = nullptr;
    const engine::Template* uiPrefab = nullptr;
    float uiOffset = 0.0f;
    Hitpoints* hp = nullptr;
    Bot* botScript = nullptr;
    bool iAmPlayer = false;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    // Shows the plate (scheduled a second after following starts).
    void delayEnable();

    // Bus and hit-point handlers.
    void GameStarted();
    void GameOverEvent();
    void BowlKill(engine::SceneObject* target);
    void Death();

    // The plate made on the first frame, or null.
    engine::Transform* plate() const { return ui; }
    // The last screen point given to the plate.
    const glm::vec3& screenPoint() const { return somePos; }

  protected:
    void OnFirstFrame() override;
    void OnAfterFrame() override;

  private:
    void CreatePlate();
    void Subscribe();
    void StartFollowing();
    void HidePlate();

    bool showName = true;
    engine::Camera* cam = nullptr;
    engine::Transform* ui = nullptr;
    bool started = false;
    bool childModeWaitForPlayer = false;
    glm::vec3 somePos{0.0f};
};
