#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/nav/NavAgentParams.h"

namespace engine {

class NavCrowd;
class NavSurface;

// Walks its object over a navigation surface (its `surface`, else the scene's first) as one agent of the
// surface's crowd. While it is enabled and placed on the mesh it owns the object's position, and its
// rotation when `updateRotation` is set (turning towards where it goes by at most `angularSpeed` degrees
// a second); the object's rigid body is held kinematic meanwhile. Disabled, it lets go: the body is
// dynamic again and carries on with the agent's last velocity, so pushes and gravity take it.
//
// Enabled away from the mesh (in the air after a push), it leaves the body dynamic and joins the mesh on
// the first physics step its object is within reach of it (0.3 units). A destination asked for while it
// waits, or while it is disabled, is kept and followed once it has joined; destinations also survive
// rebuilds.
class NavAgent : public Component {
  public:
    void Fields(FieldVisitor& v) override;

    float speed() const { return params_.speed; }
    void SetSpeed(float speed);
    float acceleration() const { return params_.acceleration; }
    void SetAcceleration(float acceleration);
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float stoppingDistance() const { return params_.stoppingDistance; }
    void SetStoppingDistance(float distance);
    float radius() const { return params_.radius; }
    void SetRadius(float radius);
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update) { updateRotation_ = update; }

    // Sends the agent to `point` (or the mesh point nearest to it). True when the agent is on the mesh and
    // the request went out now; otherwise it is kept for later.
    bool SetDestination(const glm::vec3& point);
    // The point last asked for, as asked; the object's position before any.
    glm::vec3 destination() const;
    // Path length still to walk: infinite until a path exists, 0 on arrival and with no destination.
    float remainingDistance() const;
    // Where the agent wants to go and how it moves; zero when it has nowhere to go or is off the mesh.
    glm::vec3 desiredVelocity() const;
    glm::vec3 velocity() const;
    bool isOnNavMesh() const { return crowd_ != nullptr; }
    // Puts the object at `point` at once. True when the agent is on the mesh there.
    bool Warp(const glm::vec3& point);

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend class NavSystem;

    void ParamsChanged();
    // The crowd to join; with `report`, a missing one is warned about (once).
    NavCrowd* FindCrowd(bool report);
    // Joins the crowd when the mesh is within reach of the object.
    void TryJoin(bool report);
    void Leave();
    // Moves the object to its agent after the crowd stepped.
    void Follow(float dt);
    void Turn(float dt);
    void WarnOnce(const std::string& problem);

    NavAgentParams params_;  // body and motion, as the crowd takes them
    float angularSpeed_ = 120.0f;
    bool updateRotation_ = true;
    NavSurface* surface_ = nullptr;

    NavCrowd* crowd_ = nullptr;  // set while the agent is on the mesh
    int id_ = -1;
    glm::vec3 destination_{0.0f};
    bool hasDestination_ = false;
    bool warned_ = false;
    // The last attempt to join that found the mesh out of reach: tried again only once the object, its
    // settings or the mesh changed, since the answer would be the same.
    struct Miss {
        const NavCrowd* crowd;
        glm::vec3 at;
        std::uint64_t meshRevision;
    };
    std::optional<Miss> miss_;
};

}  // namespace engine
