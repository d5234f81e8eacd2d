/*
 * Turns a throw into a single force on the ball's rigid body.
 */
#include "game/bots/Bowl_ball.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/VectorMath.h"
#include "engine/physics/RigidBody.h"

void Bowl_ball::Fields(engine::FieldVisitor& v) {
    v.Field("rb", rb, engine::field::Required());
    v.Field("testTrhow", testTrhow);
}

// Direction (3, 0, 4) with power 100 pushes with (60, 0, 80).
void Bowl_ball::Throw(const glm::vec3& dir, float power) {
    if (!rb) return;
    rb->AddForce(engine::SafeNormalize(dir) * power, engine::ForceMode::Force);
}
