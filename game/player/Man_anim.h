#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/player/StickmanCondition.h"

namespace engine {
class Animator;
class SceneObject;
class Template;
class Transform;
}  // namespace engine

class Man_move;
class weapon_bomb;

// Picks the stickman's body animation every physics step, from the celebration, the match's outcome, a stun
// and the movement with or without a bomb in the hand, in that order of priority; and sets off fireworks
// through the celebration. The flags only ever switch on within a match.
class Man_anim : public engine::Component {
  public:
    // The animator's "condition" values, also by their names here (Man_anim::Run).
    using enum StickmanCondition::Value;

    engine::Animator* anim = nullptr;
    Man_move* moves = nullptr;
    const engine::Template* fireworkFXprefab = nullptr;
    float fireworkCD = 1.0f;
    engine::Transform* fireworkPosition = nullptr;
    engine::Transform* main = nullptr;
    weapon_bomb* bombScript = nullptr;

    void Fields(engine::FieldVisitor& v) override;

    // Each sets "condition" to its value when `onOff` is true, to idle when false.
    void AnimRun(bool onOff) { SetCondition(Run, onOff); }
    void AnimWin(bool onOff) { SetCondition(Win, onOff); }
    void AnimSerf(bool onOff) { SetCondition(Serf, onOff); }
    void AnimJump(bool onOff) { SetCondition(Jump, onOff); }
    void AnimBowledToFloor(bool onOff) { SetCondition(BowledToFloor, onOff); }
    void AnimTake(bool onOff) { SetCondition(BowledToFloor, onOff); }
    void AnimRunBomb(bool onOff) { SetCondition(RunBomb, onOff); }
    void AnimIdleBomb(bool onOff) { SetCondition(IdleBomb, onOff); }

    // Bus handlers.
    void Stunned(bool state);
    void GameOverEvent();
    void BowlBallDeath(engine::SceneObject* bot);
    void HappiniesComing();

  protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

  private:
    void SetCondition(StickmanCondition::Value value, bool onOff);
    void ChooseFromMovement();
    bool HoldsBomb() const;
    bool IsMe(const engine::SceneObject* obj) const;
    engine::Routine Fireworks();

    bool happinies = false;
    bool stunned = false;
    bool imwinnerDaddy = false;
    bool imloserMom = false;
    bool bowledToFloor = false;
};
