/*
 * Turns the joystick into added angular velocity on each physics step; without a body it does
 * nothing.
 */
#include "game/util/PlayerController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Input.h"

void PlayerController::Fields(engine::FieldVisitor& v) {
    v.Field("rb", rb, engine::field::Required());
    v.Field("torque", torque, engine::field::AtLeast(0));
}

void PlayerController::OnPhysicsStep() {
    if (!rb) return;
    const glm::vec2 axes = scene().runtime().input().joystick;
    // Stick (0, 1) gives spin (1, 0, 0), and stick (1, 0) gives (0, 0, -1).
    const glm::vec3 spin{axes.y, 0.0f, -axes.x};
    // At torque 10, a 0.02 s step adds 0.2 at full tilt.
    rb->SetAngularVelocity(rb->angularVelocity() + spin * torque * scene().time().fixedDeltaTime);
}
