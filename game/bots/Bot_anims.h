#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/player/StickmanCondition.h"

namespace engine {
class Animator;
class NavAgent;
class SceneObject;
class Transform;
}  // namespace engine

class Bot_bomb;

// Chooses the bot's animation after every frame from its situation (child states, bowled over, celebrating or
// winning, lost or stunned, then walking with or without a bomb) and, with `useCustomLook`, turns the body
// smoothly towards where the agent wants to go.
class Bot_anims : public engine::Component {
  public:
    // The animator's "condition" values, also by their names here (Bot_anims::Run).
    using enum StickmanCondition::Value;

    engine::NavAgent* agent = nullptr;
    engine::Animator* anim = nullptr;
    bool useCustomLook = false;
    engine::Transform* lookTransform = nullptr;
    float turnSmoothTime = 0.1f;
    glm::vec3 velocity{0.0f};
    float remain = 0.0f;
    float stop = 0.0f;
    float velocityMagnitude = 0.0f;
    float yHeightDisable = 0.1f;
    engine::Transform* main = nullptr;
    Bot_bomb* bombScript = nullptr;
    float animsFactor = 3.0f;

    void Fields(engine::FieldVisitor& v) override;
    void Operations(engine::OperationList& ops) override;

    // Each sets "condition" to its value when `onOff` is true, to idle when false.
    void AnimRun(bool onOff) { SetCondition(Run, onOff); }
    void AnimRunBomb(bool onOff) { SetCondition(RunBomb, onOff); }
    void AnimIdleBomb(bool onOff) { SetCondition(IdleBomb, onOff); }
    // Draws one of the two win variants on every call.
    void AnimWin(bool onOff);
    void AnimSerf(bool onOff) { SetCondition(Serf, onOff); }
    void AnimJump(bool onOff) { SetCondition(Jump, onOff); }
    void AnimBowledToFloor(bool onOff) { SetCondition(BowledToFloor, onOff); }
    void AnimSitGlide(bool onOff) { SetCondition(SitGlide, onOff); }
    void AnimStandUp(bool onOff) { SetCondition(StandUp, onOff); }

    // A tied-up child sits roped (true) or stands up (false), which takes a second.
    void ChildRoped(bool act);
    // Scheduled operation: the child has stood up.
    void ChildStandUp();

    // Bus handlers.
    void GameOverEvent();
    void Stunned(engine::SceneObject* bot, bool state);
    void BowlBallDeath(engine::SceneObject* bot);
    void HappiniesComing();

  protected:
    void OnFirstFrame() override;
    void OnAfterFrame() override;

  private:
    void SetCondition(StickmanCondition::Value value, bool onOff);
    void ChooseFromMovement();
    void Turn();
    bool IsMe(const engine::SceneObject* obj) const;
    const engine::SceneObject* me() const;

    float turnSmoothVelocity = 0.0f;
    bool bowledToFloor = false;
    bool stunned = false;
    bool happinies = false;
    bool imwinnerDaddy = false;
    bool imloserMom = false;
    bool childRoped = false;
    bool childStandUp = false;
};
