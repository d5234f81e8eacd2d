/*
 * Ties one object to one agent in a surface's crowd, with crowd_ as the switch: while it is null
 * the object moves by other means, and while it is set id_ names the agent there. TryJoin is the
 * one way in and Leave the one way out; both also flip the rigid body between kinematic and
 * dynamic. Settings and the destination are stored here first and passed on only when a crowd is
 * joined, so they outlast time off the mesh. Follow copies the crowd's result back to the
 * transform.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/AngleMath.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// Slower than this, an agent keeps its heading.
constexpr float kTurnSpeed = 0.05f;
// An object joins the mesh only this close to it: a body still in the air after a push stays dynamic.
constexpr float kJoinReach = 0.3f;

}  // namespace

// The surface may stay empty, in which case FindCrowd falls back to the scene's first one.
void NavAgent::Fields(FieldVisitor& v) {
    v.Field("speed", params_.speed, field::AtLeast(0).Units("world units/s"));
    v.Field("acceleration", params_.acceleration, field::AtLeast(0).Units("world units/s^2"));
    v.Field("angularSpeed", angularSpeed_, field::AtLeast(0).Units("degrees/s"));
    v.Field("stoppingDistance", params_.stoppingDistance, field::AtLeast(0).Units("world units"));
    v.Field("radius", params_.radius, field::Above(0).Units("world units"));
    v.Field("height", params_.height, field::Above(0).Units("world units"));
    v.Field("updateRotation", updateRotation_);
    v.Field("surface", surface_);
}

void NavAgent::SetSpeed(float speed) {
    params_.speed = speed;
    ParamsChanged();
}

void NavAgent::SetAcceleration(float acceleration) {
    params_.acceleration = acceleration;
    ParamsChanged();
}

void NavAgent::SetStoppingDistance(float distance) {
    params_.stoppingDistance = distance;
    ParamsChanged();
}

void NavAgent::SetRadius(float radius) {
    params_.radius = radius;
    ParamsChanged();
}

// Off the mesh the new values just wait in params_ for TryJoin. The remembered miss is dropped
// because a changed body may fit where the old one did not.
void NavAgent::ParamsChanged() {
    miss_.reset();
    if (!crowd_) return;
    try {
        crowd_->SetParams(id_, params_);
    } catch (const std::invalid_argument& e) {
        Log::Error("NavAgent on " + object().Path() + ": " + e.what(), &object());
    }
}

// Stored before the crowd is asked, so that TryJoin can send it again after a later join.
bool NavAgent::SetDestination(const glm::vec3& point) {
    destination_ = point;
    hasDestination_ = true;
    return crowd_ && crowd_->SetDestination(id_, point);
}

glm::vec3 NavAgent::destination() const {
    return hasDestination_ ? destination_ : transform().position();
}

float NavAgent::remainingDistance() const {
    if (crowd_) return crowd_->remainingDistance(id_);
    // Infinity keeps a waiting agent from looking as if it had arrived.
    return hasDestination_ ? std::numeric_limits<float>::infinity() : 0.0f;
}

glm::vec3 NavAgent::desiredVelocity() const {
    return crowd_ ? crowd_->desiredVelocity(id_) : glm::vec3(0.0f);
}

glm::vec3 NavAgent::velocity() const {
    return crowd_ ? crowd_->velocity(id_) : glm::vec3(0.0f);
}

bool NavAgent::Warp(const glm::vec3& point) {
    // The transform moves first because TryJoin reads the place to join from it.
    transform().SetPosition(point);
    // When the crowd refuses the point, Leave clears crowd_, so the next line tries a fresh join
    // at the new position.
    if (crowd_ && !crowd_->Warp(id_, point)) Leave();
    if (!crowd_ && isActiveAndEnabled()) TryJoin(true);
    return crowd_ != nullptr;
}

// A surface listed after the agent in the scene file is not built yet: the first physics step places it.
void NavAgent::OnEnabled() {
    NavSystem::Install(scene()).AddAgent(*this);
    TryJoin(false);
}

void NavAgent::OnDisabled() {
    if (NavSystem* nav = scene().system<NavSystem>()) nav->RemoveAgent(*this);
    Leave();
}

// Null when there is no surface, no navigation system or no crowd for the surface; callers must
// cope with each.
NavCrowd* NavAgent::FindCrowd(bool report) {
    NavSystem* nav = scene().system<NavSystem>();
    NavSurface* surface = surface_ ? surface_ : (nav ? nav->firstSurface() : nullptr);
    NavCrowd* crowd = surface && nav ? nav->crowd(*surface) : nullptr;
    if (!crowd && report) WarnOnce("there is no navigation surface to walk on");
    return crowd;
}

void NavAgent::TryJoin(bool report) {
    NavCrowd* crowd = FindCrowd(report);
    if (!crowd) return;
    const glm::vec3 at = transform().position();
    // The position is compared exactly, so a falling object tries again on each new position while
    // one at rest off the mesh costs nothing until the mesh revision moves on.
    if (miss_ && miss_->crowd == crowd && miss_->at == at && miss_->meshRevision == crowd->meshRevision()) return;
    miss_.reset();
    std::optional<int> id;
    try {
        id = crowd->AddAgent(at, params_);
    } catch (const std::invalid_argument& e) {
        WarnOnce(e.what());
        return;
    }
    if (!id) return WarnOnce("the crowd of its surface is full");
    // Adding the agent is itself the test of reach. If the crowd puts it 1.0 from the object, that
    // exceeds 0.3 and the agent is taken out again; at 0.2 it stays.
    if (!crowd->isOnNavMesh(*id) || glm::distance(crowd->position(*id), at) > kJoinReach) {
        miss_ = Miss{crowd, at, crowd->meshRevision()};
        return crowd->RemoveAgent(*id);
    }
    crowd_ = crowd;
    id_ = *id;
    // Done only once the join is certain, so a failed attempt leaves the body to physics.
    if (RigidBody* body = object().GetComponent<RigidBody>()) body->SetIsKinematic(true);
    if (hasDestination_) crowd_->SetDestination(id_, destination_);
}

void NavAgent::Leave() {
    if (!crowd_) return;
    // Read before RemoveAgent, after which id_ no longer stands for this agent.
    const glm::vec3 carried = crowd_->velocity(id_);
    crowd_->RemoveAgent(id_);
    crowd_ = nullptr;
    id_ = -1;
    if (RigidBody* body = object().GetComponent<RigidBody>()) {
        body->SetIsKinematic(false);
        body->SetVelocity(carried);
    }
}

// Needs crowd_ to be set, as neither this nor Turn checks it.
void NavAgent::Follow(float dt) {
    // An agent at rest leaves its transform alone, so the physics world has nothing to move.
    const glm::vec3 position = crowd_->position(id_);
    if (position != transform().position()) transform().SetPosition(position);
    if (updateRotation_) Turn(dt);
}

void NavAgent::Turn(float dt) {
    const glm::vec3 v = crowd_->velocity(id_);
    if (std::hypot(v.x, v.z) < kTurnSpeed) return;
    const float current = transform().eulerAngles().y;
    // With 120 degrees a second and a dt of 0.02 the step is at most 2.4 degrees, so a heading 90
    // degrees away is reached over many steps, and one 1 degree away is met without overshoot.
    const float step = std::clamp(DeltaAngle(current, HeadingDegrees(v)), -angularSpeed_ * dt, angularSpeed_ * dt);
    // Built from the yaw alone, so any pitch or roll the object had is dropped.
    transform().SetRotation(glm::angleAxis(glm::radians(current + step), glm::vec3(0.0f, 1.0f, 0.0f)));
}

// One flag serves all problems: after the first warning, later ones of another kind stay silent
// too.
void NavAgent::WarnOnce(const std::string& problem) {
    if (warned_) return;
    warned_ = true;
    Log::Warning("NavAgent on " + object().Path() + ": " + problem, &object());
}

}  // namespace engine
