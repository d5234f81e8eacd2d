/*
 * Turns a switch into a single push on the next physics step.
 */
#include "game/util/TestThrow.h"

#include "engine/core/FieldVisitor.h"
#include "engine/physics/RigidBody.h"

void TestThrow::Fields(engine::FieldVisitor& v) {
    v.Field("rb", rb, engine::field::Required());
    v.Field("direction", direction);
    v.Field("power", power, engine::field::AtLeast(0));
    v.Field("throwNow", throwNow);
}

void TestThrow::OnPhysicsStep() {
    if (!throwNow) return;
    // Cleared before the body check, so a request without a body is dropped.
    throwNow = false;
    if (rb) rb->AddForce(direction * power);
}
