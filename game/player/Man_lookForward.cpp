/*
 * Turns the body part each physics step toward the direction Man_move last worked out. The bus
 * events only set flags, and CanTurn joins those flags with Man_move's own state to decide whether
 * the step may turn at all. The turning velocity is kept between steps, so the smoothing carries
 * on from where the last step left it.
 */
#include "game/player/Man_lookForward.h"

#include <glm/geometric.hpp>

#include "engine/core/AngleMath.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/EventManager.h"
#include "game/player/Man_move.h"

namespace {

// Below this length the running direction is too weak to turn toward.
constexpr float kMinDirection = 0.1f;

}  // namespace

void Man_lookForward::Fields(engine::FieldVisitor& v) {
    v.Field("rotPart", rotPart, engine::field::Required());
    v.Field("moves", moves, engine::field::Required());
    v.Field("main", main);
    v.Field("turnSmoothTime", turnSmoothTime, engine::field::AtLeast(0).Units("s"));
}

void Man_lookForward::OnFirstFrame() {
    EventManager* bus = EventManager::Instance();
    if (!bus) {
        engine::Log::Error("Man_lookForward: the scene has no EventManager", &object());
        return;
    }
    bus->OnPlayerStunned.Subscribe(this, &Man_lookForward::Stunned);
    bus->OnBowlBall_Kill.Subscribe(this, &Man_lookForward::BowledToFloor);
}

void Man_lookForward::Stunned(bool state) {
    stunned = state;
}

void Man_lookForward::BowledToFloor(engine::SceneObject* obj) {
    // The event names its victim, so only a hit on `main` counts. Nothing clears the flag, so the
    // body stops turning for good.
    if (obj == main) bowledToFloor = true;
}

// Man_move leaves `direction` at its last value while blocked or stunned, so its length alone
// can't tell that the stickman has stopped.
bool Man_lookForward::CanTurn() const {
    return rotPart && moves && !bowledToFloor && !moves->walkBlocked && !stunned &&
           glm::length(moves->direction) > kMinDirection;
}

void Man_lookForward::OnPhysicsStep() {
    if (!CanTurn()) return;
    const float target = engine::HeadingDegrees(moves->direction);
    const float heading = engine::SmoothDampAngle(rotPart->eulerAngles().y, target, turnSmoothVelocity, turnSmoothTime,
                                                  scene().time().fixedDeltaTime);
    // Only the heading is kept; pitch and roll are set to zero each time.
    rotPart->SetEulerAngles({0.0f, heading, 0.0f});
}
