/*
 * Turns pushes announced on the event bus into a force on one fighter's body. A push that passes
 * the target and cooldown tests switches the navigation agent off, swaps the body's drag and
 * starts the cooldown. From there two clocks run apart: a scheduled call brings the agent back,
 * while the physics step counts the cooldown down and restores the drag on landing. Death and
 * match end merely set flags, which are read when the agent is due back.
 */
#include "game/combat/PushReciever.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "game/bots/Bot.h"
#include "game/combat/Hitpoints.h"
#include "game/core/EventManager.h"

namespace {

constexpr float kAgentOffSeconds = 1.0f;
// A pushed body is down again once, after a moment in the air, it is back at the height it left from; it gets
// its own drag back then, or after this long whatever happened.
constexpr float kLeastFlightSeconds = 0.1f;
constexpr float kLongestFlightSeconds = 2.0f;
// Slack for a body that settles slightly above its launch height: left at 1.00, it counts as down
// at 1.015 but not at 1.03.
constexpr float kLandingTolerance = 0.02f;

}  // namespace

void PushReciever::Fields(engine::FieldVisitor& v) {
    v.Field("main", main);
    v.Field("rb", rb);
    v.Field("agent", agent);
    v.Field("hps", hps);
    v.Field("botScript", botScript);
    v.Field("cooldown", cooldown, engine::field::AtLeast(0).Units("s"));
    v.Field("pushedDrag", pushedDrag, engine::field::Units("1/s"));
}

void PushReciever::Operations(engine::OperationList& ops) {
    ops.Add("AgentEnable", [this] { AgentEnable(); });
}

void PushReciever::OnFirstFrame() {
    if (EventManager* bus = EventManager::Instance()) {
        bus->OnGameStarted.Subscribe(this, &PushReciever::GameStarted);
        bus->OnGameOver.Subscribe(this, &PushReciever::GameOverEvent);
    }
    if (!hps) return;
    hps->OnDeath.Subscribe(this, &PushReciever::Died);
    hps->OnExplode.Subscribe(this, &PushReciever::Died);
}

// A fighter cannot be pushed before the match starts; a tied-up child only once it is freed.
void PushReciever::GameStarted() {
    if (botScript && botScript->childMode)
        childWaitForPLayer = true;
    else
        SubscribePushes();
}

void PushReciever::SubscribePushes() {
    if (EventManager* bus = EventManager::Instance()) bus->OnPushTarget.Subscribe(this, &PushReciever::PushCheck);
}

void PushReciever::GameOverEvent() {
    gameOver = true;
}

void PushReciever::Died() {
    death = true;
}

// The wait flag is cleared before subscribing, so a freed child subscribes once and not again on
// the following steps.
void PushReciever::OnPhysicsStep() {
    if (childWaitForPLayer && botScript && !botScript->childMode) {
        childWaitForPLayer = false;
        SubscribePushes();
    }
    if (timer > 0.0f) timer -= scene().time().fixedDeltaTime;
    if (isFlying()) Fly(scene().time().fixedDeltaTime);
}

void PushReciever::PushCheck(engine::SceneObject* unit, glm::vec3 dir, float power) {
    // The bus hands each push to its subscribers, so a receiver has to pick out those addressed to
    // its own `main`.
    if (unit != main || timer > 0.0f) return;
    if (agent) {
        agent->SetEnabled(false);
        Invoke("AgentEnable", kAgentOffSeconds, [this] { AgentEnable(); });
    }
    if (rb) {
        TakeOff();
        rb->AddForce(dir * power, engine::ForceMode::Force);
    }
    timer = cooldown;
}

void PushReciever::TakeOff() {
    // A push during a flight must not run the lines below: drag() would return `pushedDrag`, and
    // the body's own value would be lost for good.
    if (pushedDrag < 0.0f || isFlying()) return;
    ownDrag = rb->drag();
    rb->SetDrag(pushedDrag);
    flightTime = 0.0f;
    launchHeight = rb->transform().position().y;
}

void PushReciever::Fly(float dt) {
    flightTime += dt;
    const bool down =
        flightTime > kLeastFlightSeconds && rb->transform().position().y <= launchHeight + kLandingTolerance;
    if (!down && flightTime < kLongestFlightSeconds) return;
    rb->SetDrag(ownDrag);
    flightTime = -1.0f;
}

// The flags are read when the delay ends, not when the push lands, so a fighter killed in between
// keeps its agent off.
void PushReciever::AgentEnable() {
    if (agent && !death && !gameOver) agent->SetEnabled(true);
}
