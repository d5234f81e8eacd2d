/*
 * Probes for a wall ahead each frame and remembers the last one seen, so that a log line appears
 * when the wall changes rather than on every frame.
 */
#include "game/util/RaycastTest.h"

#include <glm/geometric.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/Tags.h"

namespace {
constexpr float kAbove = 0.5f;
constexpr float kDownTilt = 0.1f;
}  // namespace

void RaycastTest::Fields(engine::FieldVisitor& v) {
    v.Field("obj", obj, engine::field::Required());
    v.Field("dist", dist, engine::field::Above(0).Units("world units"));
}

void RaycastTest::OnFrame() {
    auto* physics = scene().system<engine::PhysicsSystem>();
    if (!obj || !physics) return;
    // From a level forward the ray drops 0.1 per unit ahead. Over the default length of 5 it falls
    // just under the 0.5 it starts above obj.
    const glm::vec3 way = glm::normalize(obj->forward() + glm::vec3(0.0f, -kDownTilt, 0.0f));
    engine::RaycastHit hit;
    // The tag is read after a successful cast, because hit.collider means nothing otherwise.
    // Something else in front of a wall counts as no wall.
    const bool wall = physics->Raycast(obj->position() + glm::vec3(0.0f, kAbove, 0.0f), way, dist,
                                       engine::PhysicsLayers::kAll, hit) &&
                      hit.collider->object().tag() == Tags::Wall;
    const engine::Collider* seen = wall ? hit.collider : nullptr;
    if (seen && seen != lastWall_) engine::Log::Info("RaycastTest: " + seen->object().name(), &object());
    // Storing null when no wall is seen lets the same wall be logged again later.
    lastWall_ = seen;
}
