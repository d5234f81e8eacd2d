#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/nav/NavAgentParams.h"
#include "engine/nav/NavCrowdSettings.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

class NavMesh;

// Agents walking on one navigation mesh, steered together by DetourCrowd. Agents are named by the id
// AddAgent gives; ids are reused after RemoveAgent. Each agent keeps the destination last asked for:
// while it cannot be planned (the agent is off the mesh, or no mesh is near the point) it is asked for
// again at every Update, and after the mesh is rebuilt every agent plans its way to it again.
class NavCrowd {
  public:
    // Throws std::invalid_argument for settings it cannot use.
    explicit NavCrowd(NavMesh& mesh, const NavCrowdSettings& settings = {});
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Adds an agent at `position`, on the mesh if the mesh is within reach. Nothing when the crowd is full.
    // Throws std::invalid_argument for params the crowd cannot use (as do SetParams).
    std::optional<int> AddAgent(const glm::vec3& position, const NavAgentParams& params);
    void RemoveAgent(int id);
    void SetParams(int id, const NavAgentParams& params);

    // Sends the agent to `point`, or the mesh point nearest to it. True if the request could go out now.
    bool SetDestination(int id, const glm::vec3& point);
    // Puts the agent at `point` at once, at rest, and sets it off again towards its destination. True if it
    // landed on the mesh; otherwise it waits off the mesh at `point` until warped again.
    bool Warp(int id, const glm::vec3& point);
    // Steps every agent by `dt` seconds (nothing for dt <= 0).
    void Update(float dt);

    const NavAgentParams& params(int id) const;
    glm::vec3 position(int id) const;
    glm::vec3 velocity(int id) const;
    // Where the agent wants to go this step; zero when it has nowhere to go.
    glm::vec3 desiredVelocity(int id) const;
    // The point last asked for, as asked (before any projection onto the mesh); the start position before.
    const glm::vec3& destination(int id) const;
    // Path length still to walk: infinite while no path is known, 0 on arrival and when no destination was
    // ever asked for. Measured at the last Update. An agent arrives when it comes within its stopping
    // distance of the goal, or stops gaining on a goal close by that others crowd.
    float remainingDistance(int id) const;
    bool isOnNavMesh(int id) const;
    int agentCount() const;
    // The revision of the mesh the crowd walks on (it goes up with every build).
    std::uint64_t meshRevision() const;

  private:
    // How far an agent looks round itself for others to steer round and walls to keep off, in radii.
    static constexpr float kQueryRadii = 12.0f;

    struct Agent {
        bool active = false;
        NavAgentParams params;
        glm::vec3 destination{0.0f};
        bool hasDestination = false;
        bool requestPending = false;
        bool arrived = false;
        float remaining = 0.0f;
        bool approaching = false;  // on its final approach, with obstacle avoidance off
        float closest = 0.0f;      // least remaining distance so far on this path
        float stalledSeconds = 0.0f;
        float queryRadii = kQueryRadii;  // narrower among many others
        bool crowded = false;            // among many others, sampling fewer velocities
    };

    Agent& Checked(int id);
    const Agent& Checked(int id) const;
    const dtCrowdAgent& DetourAgent(int id) const;
    void CheckParams(const NavAgentParams& params) const;
    void Place(int id, const glm::vec3& point);
    void Resume(int id);
    void SetApproaching(int id, bool approaching);
    void ApplyParams(int id);
    bool RequestDestination(int id);
    void Replan();
    void TrackProgress(int id, float dt);
    void AdaptToNeighbours(int id);
    float PathLength(const dtCrowdAgent& agent) const;

    NavMesh& mesh_;
    NavCrowdSettings settings_;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
    std::vector<Agent> agents_;
    std::uint64_t revision_;
};

}  // namespace engine
