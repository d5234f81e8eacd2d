/*
 * Turns events and agent movement into one animator condition per frame. The bus handlers and the
 * child calls only set flags; OnAfterFrame reads them in a fixed order of priority and falls back
 * to movement when none applies. The movement branch also sets the playback speed and, with custom
 * look, turns the body. Events about a single fighter are filtered through IsMe.
 */
#include "game/bots/Bot_anims.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/AngleMath.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "game/bots/Bot_bomb.h"
#include "game/bots/Levels_boss.h"
#include "game/core/EventManager.h"
#include "game/score/ScoreManager.h"

namespace {

// A child takes this long to stand up once freed.
constexpr float kStandUpSeconds = 1.0f;
// Slower than this the agent is only settling, and its heading means nothing.
constexpr float kLeastTurningSpeed = 0.05f;

}  // namespace

void Bot_anims::Fields(engine::FieldVisitor& v) {
    v.Field("agent", agent);
    v.Field("anim", anim, engine::field::Required());
    v.Field("useCustomLook", useCustomLook);
    v.Field("lookTransform", lookTransform);
    v.Field("turnSmoothTime", turnSmoothTime, engine::field::AtLeast(0).Units("s"));
    v.Field("velocity", velocity, engine::field::Units("world units/s"));
    v.Field("remain", remain, engine::field::AtLeast(0).Units("world units"));
    v.Field("stop", stop, engine::field::AtLeast(0).Units("world units"));
    v.Field("velocityMagnitude", velocityMagnitude, engine::field::AtLeast(0).Units("world units/s"));
    v.Field("yHeightDisable", yHeightDisable, engine::field::Units("world units"));
    v.Field("main", main, engine::field::Required());
    v.Field("bombScript", bombScript);
    v.Field("animsFactor", animsFactor, engine::field::Above(0));
}

void Bot_anims::Operations(engine::OperationList& ops) {
    ops.Add("ChildStandUp", [this] { ChildStandUp(); });
}

void Bot_anims::OnFirstFrame() {
    if (useCustomLook) {
        // The agent must stop rotating the object, or it would compete with Turn over the facing.
        if (agent) agent->SetUpdateRotation(false);
        if (!lookTransform)
            engine::Log::Error("Bot_anims: 'useCustomLook' is set but field 'lookTransform' is not", &object());
    }
    if (EventManager* bus = EventManager::Instance()) {
        bus->OnGameOver.Subscribe(this, &Bot_anims::GameOverEvent);
        bus->OnBotStunned.Subscribe(this, &Bot_anims::Stunned);
        bus->OnBowlBall_Kill.Subscribe(this, &Bot_anims::BowlBallDeath);
        bus->OnAllHappy.Subscribe(this, &Bot_anims::HappiniesComing);
    }
    AnimRun(false);
}

const engine::SceneObject* Bot_anims::me() const {
    // Events name the fighter's main object, which need not be the one carrying this component.
    return main ? &main->object() : &object();
}

bool Bot_anims::IsMe(const engine::SceneObject* obj) const {
    return obj && obj == me();
}

void Bot_anims::Stunned(engine::SceneObject* bot, bool state) {
    if (IsMe(bot)) stunned = state;
}

void Bot_anims::BowlBallDeath(engine::SceneObject* bot) {
    if (IsMe(bot)) bowledToFloor = true;
}

void Bot_anims::HappiniesComing() {
    // Everyone but the boss celebrates; with no boss the test matches nobody, so all of them do.
    if (!IsMe(Levels_boss::Boss())) happinies = true;
}

void Bot_anims::GameOverEvent() {
    const ScoreManager* scores = ScoreManager::Instance();
    // Without a score manager the bot counts as a loser.
    if (scores && IsMe(scores->GetTopScoreGamer()))
        imwinnerDaddy = true;
    else
        imloserMom = true;
}

void Bot_anims::ChildRoped(bool act) {
    if (act) {
        childRoped = true;
        childStandUp = false;
        return;
    }
    // `childRoped` stays set for the second of standing up, so that animation keeps its priority
    // over the others until ChildStandUp clears both flags.
    childStandUp = true;
    Invoke("ChildStandUp", kStandUpSeconds, [this] { ChildStandUp(); });
}

void Bot_anims::ChildStandUp() {
    childRoped = false;
    childStandUp = false;
}

void Bot_anims::OnAfterFrame() {
    // The first match wins: a roped child ignores everything else, a bowled-over bot does not
    // celebrate, and a winner's dance hides a stun.
    if (childRoped)
        childStandUp ? AnimStandUp(true) : AnimSitGlide(true);
    else if (bowledToFloor)
        AnimBowledToFloor(true);
    else if (happinies || imwinnerDaddy)
        AnimWin(true);
    else if (imloserMom || stunned)
        AnimSerf(true);
    else
        ChooseFromMovement();
}

// The jump shows only while the agent is off: an active agent overrides it with run or idle.
void Bot_anims::ChooseFromMovement() {
    if (me()->transform().position().y > yHeightDisable) AnimJump(true);
    // With the agent off and the bot below the height limit, no condition is set and the previous
    // animation carries on.
    if (!agent || !agent->isActiveAndEnabled()) return;
    remain = agent->remainingDistance();
    stop = agent->stoppingDistance();
    if (remain > stop) {
        velocity = agent->desiredVelocity();
        velocityMagnitude = glm::length(velocity);
        // Matches the steps to the pace: a desired speed of 6 with a factor of 3 plays at double
        // speed. The zero test avoids a division by zero.
        if (anim && animsFactor != 0.0f) anim->SetSpeed(velocityMagnitude / animsFactor);
        const bool holdsBomb = bombScript && bombScript->bomb;
        holdsBomb ? AnimRunBomb(true) : AnimRun(true);
    } else {
        AnimRun(false);
    }
    if (useCustomLook) Turn();
}

// Heads for the desired velocity; a bot that wants none keeps facing where it last went, so its hand (and the
// bomb in it) stays on the side it last turned to.
void Bot_anims::Turn() {
    if (!lookTransform) return;
    const glm::vec3 desired = agent->desiredVelocity();
    // Compares squares to spare a root, and ignores height: 0.03 on both axes gives 0.0018, below
    // 0.0025, so the facing is kept.
    if (desired.x * desired.x + desired.z * desired.z < kLeastTurningSpeed * kLeastTurningSpeed) return;
    const float target = engine::HeadingDegrees(desired);
    // `turnSmoothVelocity` carries the turning rate from one frame to the next, which the damping
    // needs to stay smooth.
    const float yaw = engine::SmoothDampAngle(lookTransform->eulerAngles().y, target, turnSmoothVelocity,
                                              turnSmoothTime, scene().time().deltaTime);
    lookTransform->SetEulerAngles({0.0f, yaw, 0.0f});
}

void Bot_anims::AnimWin(bool onOff) {
    // Switching off makes no draw, because the test stops at `onOff`; SetCondition then sets idle
    // whatever the variant.
    const StickmanCondition::Value variant = onOff && scene().random().Range(0, 2) != 0 ? WinDance : Win;
    SetCondition(variant, onOff);
}

void Bot_anims::SetCondition(StickmanCondition::Value value, bool onOff) {
    if (anim) anim->SetInteger(engine::Animator::kCondition, onOff ? value : Idle);
}
