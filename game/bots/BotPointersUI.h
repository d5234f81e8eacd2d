#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class SceneObject;
class Template;
class Transform;
}  // namespace engine

// The markers of the last enemies: when the registry calls for them, one marker per living bot (the last
// three of a free-for-all), and one for the boss of a boss level. A marker is hidden when its bot is killed.
class BotPointersUI : public engine::Component {
  public:
    const engine::Template* uiPrefab = nullptr;
    engine::Transform* canvas = nullptr;
    engine::Camera* uiCamera = nullptr;
    bool colored = false;
    // Target → its marker, in the order they were made.
    std::vector<std::pair<engine::SceneObject*, engine::SceneObject*>> botsPointerUI;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handlers.
    void CreatePointers();
    void BossPointer(engine::SceneObject* boss);
    void BotKilled(engine::SceneObject* bot, engine::SceneObject* killer);

    // The marker of `target`, or null.
    engine::SceneObject* MarkerOf(const engine::SceneObject* target) const;

  protected:
    void OnWake() override;
    void OnFirstFrame() override;

  private:
    bool Subscribe();
    void MakePointer(engine::SceneObject* target);
    void ShowCanvas();

    bool subscribed = false;
    bool listening = false;
};
