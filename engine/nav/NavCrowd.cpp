#include "engine/nav/NavCrowd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include "DetourCrowd.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// dtCrowd slows agents down near the goal and only closes in on it; this much short of the stopping
// distance counts as there.
constexpr float kArrivalTolerance = 0.05f;
// Within two radii of its stopping distance an agent makes its final approach with obstacle avoidance
// off, since avoidance keeps it off the mesh's edges, where a destination off the mesh lands. Within four
// radii, an agent that gains less than kProgress in kStallSeconds (its goal is crowded by others) has
// arrived as well as it can.
constexpr float kApproachRadii = 2.0f;
constexpr float kCrowdedRadii = 4.0f;
constexpr float kProgress = 0.01f;
constexpr float kStallSeconds = 0.5f;
constexpr int kMaxMeasuredCorners = 64;
// Where others stand densely an agent steers round its kAvoidedNeighbours nearest only: for its next step its
// query range ends a radius past the farthest of them, never nearer than kNearestQueryRadii (well beyond
// touching, so collisions are still resolved), and it samples fewer velocities (kCrowded). Each sample is then
// tested against a few circles however many fighters crowd round, and among few others the agent looks as far
// and samples as finely as ever (kQueryRadii, kSparse).
constexpr int kAvoidedNeighbours = 3;
constexpr float kNearestQueryRadii = 5.0f;
// No separation: it pushes agents with nearby goals apart for good, so that none of them arrives.
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

// Velocity sampling patterns by obstacle avoidance type: Detour's high-quality adaptive pattern (three passes of
// fifteen samples round the desired velocity, each closer round the last's best) among few others, its medium
// quality (two passes of eleven) in a crowd, where the nearest others leave few directions free anyway.
enum AvoidanceType : unsigned char { kSparse = 0, kCrowded = 1 };

dtObstacleAvoidanceParams AvoidanceParams(unsigned char divisions, unsigned char depth) {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = divisions;
    p.adaptiveRings = 2;
    p.adaptiveDepth = depth;
    return p;
}

dtCrowdAgentParams DetourParams(const NavAgentParams& params, bool avoid, float queryRadii, bool crowded) {
    dtCrowdAgentParams p{};
    p.radius = params.radius;
    p.height = params.height;
    p.maxAcceleration = params.acceleration;
    p.maxSpeed = params.speed;
    p.collisionQueryRange = params.radius * queryRadii;
    p.pathOptimizationRange = params.radius * 30.0f;
    p.updateFlags = avoid ? kSteering | DT_CROWD_OBSTACLE_AVOIDANCE : kSteering;
    p.obstacleAvoidanceType = crowded ? kCrowded : kSparse;
    return p;
}

std::string Text(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Text(const glm::vec3& value) {
    return Text(value.x) + ", " + Text(value.y) + ", " + Text(value.z);
}

void Require(bool ok, const char* field, const char* rule, const std::string& got) {
    if (!ok) throw std::invalid_argument(std::string(field) + ": " + rule + " (got " + got + ")");
}

bool Positive(const glm::vec3& v) {
    return v.x > 0.0f && v.y > 0.0f && v.z > 0.0f;
}

const NavCrowdSettings& Validated(const NavCrowdSettings& s) {
    Require(s.maxAgents >= 1, "NavCrowdSettings.maxAgents", "must be at least 1", std::to_string(s.maxAgents));
    Require(s.maxAgentRadius > 0.0f, "NavCrowdSettings.maxAgentRadius", "must be greater than 0",
            Text(s.maxAgentRadius));
    Require(Positive(s.placementHalfExtents), "NavCrowdSettings.placementHalfExtents", "must be positive on every axis",
            Text(s.placementHalfExtents));
    Require(Positive(s.destinationHalfExtents), "NavCrowdSettings.destinationHalfExtents",
            "must be positive on every axis", Text(s.destinationHalfExtents));
    return s;
}

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

NavCrowd::NavCrowd(NavMesh& mesh, const NavCrowdSettings& settings)
    : mesh_(mesh),
      settings_(Validated(settings)),
      crowd_(dtAllocCrowd(), &dtFreeCrowd),
      agents_(static_cast<std::size_t>(settings.maxAgents)),
      revision_(mesh.revision()) {
    if (!crowd_ || !crowd_->init(settings_.maxAgents, settings_.maxAgentRadius, &mesh_.detour())) {
        throw std::runtime_error("NavCrowd: DetourCrowd could not set up the crowd");
    }
    const dtObstacleAvoidanceParams sparse = AvoidanceParams(7, 3), crowded = AvoidanceParams(5, 2);
    crowd_->setObstacleAvoidanceParams(kSparse, &sparse);
    crowd_->setObstacleAvoidanceParams(kCrowded, &crowded);
}

NavCrowd::~NavCrowd() = default;

std::optional<int> NavCrowd::AddAgent(const glm::vec3& position, const NavAgentParams& params) {
    CheckParams(params);
    const dtCrowdAgentParams detourParams = DetourParams(params, true, kQueryRadii, false);
    const int id = crowd_->addAgent(&position.x, &detourParams);
    if (id < 0) {
        Log::Error("NavCrowd: all " + std::to_string(settings_.maxAgents) + " agent slots are in use");
        return std::nullopt;
    }
    agents_[id] = Agent{true, params, position};
    Place(id, position);
    return id;
}

void NavCrowd::RemoveAgent(int id) {
    Checked(id);
    crowd_->removeAgent(id);
    agents_[id] = Agent{};
}

void NavCrowd::SetParams(int id, const NavAgentParams& params) {
    Agent& agent = Checked(id);
    CheckParams(params);
    agent.params = params;
    ApplyParams(id);
}

bool NavCrowd::SetDestination(int id, const glm::vec3& point) {
    Agent& agent = Checked(id);
    const bool same = agent.hasDestination && agent.destination == point;
    if (same && !agent.arrived && !agent.requestPending) return true;
    // Asking again for the point it reached keeps the distance it reads until the next Update.
    if (!same) agent.remaining = kInfinity;
    agent.destination = point;
    agent.hasDestination = true;
    Resume(id);
    return RequestDestination(id);
}

bool NavCrowd::Warp(int id, const glm::vec3& point) {
    Agent& agent = Checked(id);
    Place(id, point);
    dtCrowdAgent& detour = *crowd_->getEditableAgent(id);
    detour.vel[0] = detour.vel[1] = detour.vel[2] = 0.0f;
    detour.nvel[0] = detour.nvel[1] = detour.nvel[2] = 0.0f;
    detour.desiredSpeed = 0.0f;
    Resume(id);
    if (agent.hasDestination) agent.remaining = kInfinity;
    return detour.state == DT_CROWDAGENT_STATE_WALKING;
}

void NavCrowd::Update(float dt) {
    if (dt <= 0.0f) return;
    if (mesh_.revision() != revision_) Replan();
    for (int id = 0; id < settings_.maxAgents; ++id) {
        if (agents_[id].active && agents_[id].requestPending) RequestDestination(id);
    }
    crowd_->update(dt, nullptr);
    for (int id = 0; id < settings_.maxAgents; ++id) {
        if (!agents_[id].active) continue;
        TrackProgress(id, dt);
        AdaptToNeighbours(id);
    }
}

const NavAgentParams& NavCrowd::params(int id) const {
    return Checked(id).params;
}

glm::vec3 NavCrowd::position(int id) const {
    return ToVec(DetourAgent(id).npos);
}
glm::vec3 NavCrowd::velocity(int id) const {
    return ToVec(DetourAgent(id).vel);
}
glm::vec3 NavCrowd::desiredVelocity(int id) const {
    return ToVec(DetourAgent(id).dvel);
}
const glm::vec3& NavCrowd::destination(int id) const {
    return Checked(id).destination;
}
std::uint64_t NavCrowd::meshRevision() const {
    return mesh_.revision();
}

float NavCrowd::remainingDistance(int id) const {
    return Checked(id).remaining;
}
bool NavCrowd::isOnNavMesh(int id) const {
    return DetourAgent(id).state == DT_CROWDAGENT_STATE_WALKING;
}

int NavCrowd::agentCount() const {
    int count = 0;
    for (const Agent& agent : agents_) count += agent.active ? 1 : 0;
    return count;
}

NavCrowd::Agent& NavCrowd::Checked(int id) {
    return const_cast<Agent&>(static_cast<const NavCrowd&>(*this).Checked(id));
}

const NavCrowd::Agent& NavCrowd::Checked(int id) const {
    if (id < 0 || id >= settings_.maxAgents || !agents_[id].active) {
        throw std::out_of_range("NavCrowd: no agent with id " + std::to_string(id));
    }
    return agents_[id];
}

const dtCrowdAgent& NavCrowd::DetourAgent(int id) const {
    Checked(id);
    return *crowd_->getAgent(id);
}

void NavCrowd::CheckParams(const NavAgentParams& params) const {
    Require(params.radius > 0.0f && params.radius <= settings_.maxAgentRadius, "NavAgentParams.radius",
            "must be above 0 and at most the crowd's maxAgentRadius", Text(params.radius));
    Require(params.height > 0.0f, "NavAgentParams.height", "must be greater than 0", Text(params.height));
    Require(params.speed >= 0.0f, "NavAgentParams.speed", "must not be negative", Text(params.speed));
    Require(params.acceleration >= 0.0f, "NavAgentParams.acceleration", "must not be negative",
            Text(params.acceleration));
    Require(params.stoppingDistance >= 0.0f, "NavAgentParams.stoppingDistance", "must not be negative",
            Text(params.stoppingDistance));
}

// Binds the agent to the mesh polygon nearest to `point`, or leaves it off the mesh at `point`; either way
// with no move request and a fresh corridor.
void NavCrowd::Place(int id, const glm::vec3& point) {
    dtCrowdAgent& agent = *crowd_->getEditableAgent(id);
    dtPolyRef polygon = 0;
    glm::vec3 nearest = point;
    crowd_->getNavMeshQuery()->findNearestPoly(&point.x, &settings_.placementHalfExtents.x, crowd_->getFilter(0),
                                               &polygon, &nearest.x);
    const glm::vec3 placed = polygon ? nearest : point;
    crowd_->resetMoveTarget(id);
    agent.corridor.reset(polygon, &placed.x);
    agent.boundary.reset();
    agent.partial = false;
    agent.topologyOptTime = 0.0f;
    agent.targetReplanTime = 0.0f;
    agent.nneis = 0;
    agent.ncorners = 0;
    agent.npos[0] = placed.x;
    agent.npos[1] = placed.y;
    agent.npos[2] = placed.z;
    agent.state = polygon ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
}

void NavCrowd::Resume(int id) {
    Agent& agent = agents_[id];
    agent.arrived = false;
    agent.requestPending = agent.hasDestination;
    agent.closest = kInfinity;
    agent.stalledSeconds = 0.0f;
    SetApproaching(id, false);
}

void NavCrowd::SetApproaching(int id, bool approaching) {
    if (agents_[id].approaching == approaching) return;
    agents_[id].approaching = approaching;
    ApplyParams(id);
}

void NavCrowd::ApplyParams(int id) {
    const Agent& agent = agents_[id];
    const dtCrowdAgentParams detourParams =
        DetourParams(agent.params, !agent.approaching, agent.queryRadii, agent.crowded);
    crowd_->updateAgentParameters(id, &detourParams);
}

bool NavCrowd::RequestDestination(int id) {
    Agent& agent = agents_[id];
    if (crowd_->getAgent(id)->state != DT_CROWDAGENT_STATE_WALKING) return false;
    dtPolyRef polygon = 0;
    glm::vec3 target = agent.destination;
    crowd_->getNavMeshQuery()->findNearestPoly(&agent.destination.x, &settings_.destinationHalfExtents.x,
                                               crowd_->getFilter(0), &polygon, &target.x);
    if (!polygon || !crowd_->requestMoveTarget(id, polygon, &target.x)) return false;
    agent.requestPending = false;
    return true;
}

// Tiles were replaced, so every polygon reference the agents hold may be stale: bind each agent to the mesh
// again where it stands and plan its destination afresh.
void NavCrowd::Replan() {
    revision_ = mesh_.revision();
    for (int id = 0; id < settings_.maxAgents; ++id) {
        if (!agents_[id].active) continue;
        Place(id, ToVec(crowd_->getAgent(id)->npos));
        Resume(id);
    }
}

void NavCrowd::TrackProgress(int id, float dt) {
    Agent& agent = agents_[id];
    if (!agent.hasDestination || agent.arrived) return;
    const dtCrowdAgent& detour = *crowd_->getAgent(id);
    const unsigned char target = detour.targetState;
    // The crowd gives a request up when its goal leaves the mesh; ask again at the next Update.
    if (!agent.requestPending && (target == DT_CROWDAGENT_TARGET_NONE || target == DT_CROWDAGENT_TARGET_FAILED)) {
        agent.requestPending = true;
    }
    if (agent.requestPending || detour.state != DT_CROWDAGENT_STATE_WALKING || target != DT_CROWDAGENT_TARGET_VALID) {
        agent.remaining = kInfinity;
        return;
    }
    agent.remaining = PathLength(detour);
    const float stop = agent.params.stoppingDistance;
    SetApproaching(id, agent.remaining <= stop + kApproachRadii * agent.params.radius);
    if (agent.remaining < agent.closest - kProgress) {
        agent.closest = agent.remaining;
        agent.stalledSeconds = 0.0f;
    } else {
        agent.stalledSeconds += dt;
    }
    const bool crowded =
        agent.remaining <= stop + kCrowdedRadii * agent.params.radius && agent.stalledSeconds >= kStallSeconds;
    if (agent.remaining <= stop + kArrivalTolerance || crowded) {
        crowd_->resetMoveTarget(id);
        agent.arrived = true;
        agent.remaining = 0.0f;
    }
}

// The neighbours are those the crowd found at this step's start, nearest first, by squared distance.
void NavCrowd::AdaptToNeighbours(int id) {
    Agent& agent = agents_[id];
    const dtCrowdAgent& detour = *crowd_->getAgent(id);
    const bool crowded = detour.nneis >= kAvoidedNeighbours;
    float radii = kQueryRadii;
    if (crowded) {
        const float farthest = std::sqrt(detour.neis[kAvoidedNeighbours - 1].dist) / agent.params.radius;
        radii = std::clamp(farthest + 1.0f, kNearestQueryRadii, kQueryRadii);
    }
    if (radii == agent.queryRadii && crowded == agent.crowded) return;
    agent.queryRadii = radii;
    agent.crowded = crowded;
    ApplyParams(id);
}

float NavCrowd::PathLength(const dtCrowdAgent& agent) const {
    const dtPathCorridor& corridor = agent.corridor;
    std::array<glm::vec3, kMaxMeasuredCorners> corners{};
    int count = 0;
    crowd_->getNavMeshQuery()->findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                                                corridor.getPathCount(), &corners[0].x, nullptr, nullptr, &count,
                                                kMaxMeasuredCorners);
    glm::vec3 from = ToVec(corridor.getPos());
    float length = 0.0f;
    for (int i = 0; i < count; ++i) {
        length += glm::distance(from, corners[i]);
        from = corners[i];
    }
    // When the corners ran past the buffer, the rest is at least the straight line to the target.
    return length + glm::distance(from, ToVec(corridor.getTarget()));
}

}  // namespace engine
