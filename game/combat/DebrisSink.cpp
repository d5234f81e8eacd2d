/*
 * Waits until a piece's body has been loose long enough, then moves the piece down by hand and
 * deactivates it. All of it runs in the physics step, which first counts loose time and, after
 * StartSinking, only calls Sink.
 */
#include "game/combat/DebrisSink.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

void DebrisSink::Fields(engine::FieldVisitor& v) {
    v.Field("restTime", restTime, engine::field::AtLeast(0).Units("s"));
    v.Field("sinkTime", sinkTime, engine::field::AtLeast(0).Units("s"));
    v.Field("sinkDepth", sinkDepth, engine::field::AtLeast(0).Units("world units"));
}

void DebrisSink::OnFirstFrame() {
    body_ = object().GetComponent<engine::RigidBody>();
}

void DebrisSink::OnPhysicsStep() {
    const float dt = scene().time().fixedDeltaTime;
    // This branch comes first because StartSinking makes the body kinematic, which the check below
    // would take for a piece that is still held.
    if (sinking_) {
        Sink(dt);
        return;
    }
    if (!body_ || body_->isKinematic()) return;
    loose_ += dt;
    if (loose_ >= restTime) StartSinking();
}

void DebrisSink::StartSinking() {
    sinking_ = true;
    body_->SetIsKinematic(true);
    body_->SetUseGravity(false);
    for (engine::Collider* collider : object().GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(false);
}

void DebrisSink::Sink(float dt) {
    sunk_ += dt;
    // With a sink time of 0 the speed times dt is the whole depth, covered in one step. A depth of
    // 1 over 2 seconds moves 0.5 units a second.
    const float speed = sinkTime > 0.0f ? sinkDepth / sinkTime : sinkDepth / dt;
    transform().SetPosition(transform().position() + glm::vec3{0.0f, -speed * dt, 0.0f});
    if (sunk_ >= sinkTime) object().SetActive(false);
}
