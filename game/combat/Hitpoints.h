#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Camera;
class SceneObject;
class Template;
class Transform;
}  // namespace engine

class Bot;
class Hitpoints_ui;

// A fighter's hit points: damage, heals, heal-rune questions and instant kills addressed to its fighter on
// the bus, death, and the row of hearts that floats above the fighter on the screen (for the boss each heart
// stands for an equal slice of hit points).
class Hitpoints : public engine::Component {
  public:
    engine::SceneObject* main = nullptr;
    int hp = 0;
    bool useUiManual = false;
    const engine::Template* uiPrefab = nullptr;
    float uiOffset = 0.0f;
    Bot* botScript = nullptr;

    // The fighter's own notifications, subscribed by its other components.
    engine::Event<> OnDeath{"OnDeath", {}};
    engine::Event<> OnExplode{"OnExplode", {}};
    engine::Event<> OnHpchanged{"OnHpchanged", {}};

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    // Shows the hearts display, if there is one and its fighter can still be hurt.
    void delayEnable();
    // Drops the bus subscriptions (all but the bowling-ball kill).
    void UnSubcribe();

    // Bus handlers.
    void GameStarted();
    void GameOverEvent();
    void DamageCheck(engine::SceneObject* unit, int dmg, engine::SceneObject* owner);
    void HealCheck(engine::SceneObject* unit, int heal);
    void RuneHealTry(engine::SceneObject* healObject);
    void InstantDeath(engine::SceneObject* unit);
    void BowledToFloorDeath(engine::SceneObject* obj);

    int maxHitpoints() const { return maxHP; }
    bool isInvulnerable() const { return invulnerable; }
    Hitpoints_ui* display() const { return uiScript; }

  protected:
    void OnFirstFrame() override;
    void OnAfterFrame() override;
    void OnDisabled() override;

  private:
    void Subscribe();
    void CreateDisplay();
    glm::vec4 DisplayColour() const;
    void LoseHearts(int dmg);
    void ImDead();
    void ImExplode();
    void HideDisplay();
    void ScheduleDisplay();

    bool useUi = false;
    bool bossModeUI = false;
    bool invulnerable = false;
    bool started = false;
    int maxHP = 0;
    int bossModeDivider = 0;
    int bossModeHpsSegment = 0;
    engine::Transform* ui = nullptr;
    engine::Camera* cam = nullptr;
    Hitpoints_ui* uiScript = nullptr;
    bool childModeWaitForPlayer = false;
    glm::vec3 somePos{0.0f};
};
