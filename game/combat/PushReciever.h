#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class NavAgent;
class RigidBody;
class SceneObject;
}  // namespace engine

class Bot;
class Hitpoints;

// Turns blasts' pushes into a shove of the fighter's body, at most once per cooldown. A bot lets go of its
// navigation agent for a second so the push can carry it, and gets it back unless it died or the match ended.
class PushReciever : public engine::Component {
  public:
    engine::SceneObject* main = nullptr;
    engine::RigidBody* rb = nullptr;
    engine::NavAgent* agent = nullptr;
    Hitpoints* hps = nullptr;
    Bot* botScript = nullptr;
    float cooldown = 2.0f;
    // The body's drag while a push carries it, until it is down again; below 0 the body keeps its own. The
    // drag that holds a fighter to its running pace would otherwise smother the throw.
    float pushedDrag = -1.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    // Bus handlers.
    void GameStarted();
    void GameOverEvent();
    void PushCheck(engine::SceneObject* unit, glm::vec3 dir, float power);
    // Handler of the hit points' death notifications.
    void Died();

    // Scheduled operation.
    void AgentEnable();

    float cooldownLeft() const { return timer; }
    bool isFlying() const { return flightTime >= 0.0f; }

  protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

  private:
    void SubscribePushes();
    void TakeOff();
    void Fly(float dt);

    bool childWaitForPLayer = false;
    bool death = false;
    bool gameOver = false;
    float timer = 0.0f;
    float flightTime = -1.0f;  // below 0 when not carried by a push
    float ownDrag = 0.0f;
    float launchHeight = 0.0f;
};
