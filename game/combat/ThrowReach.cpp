/*
 * Predicts throws by stepping a flight through gravity and damping until it touches down, and
 * finds a launch speed by searching over that simulation.
 */
#include "game/combat/ThrowReach.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

constexpr float kStep = engine::Time::kFixedStep;
// Damping is given per 60 Hz frame but applied per physics step. A step of 0.02 s, for example,
// would span 1.2 frames and keep 0.996^1.2, about 0.9952, of the speed.
constexpr float kFramesPerStep = kStep * 60.0f;
// A flight longer than this has long since landed anywhere in an arena.
constexpr int kMostSteps = 500;
constexpr int kBisections = 30;

}  // namespace

float ThrowReach::Distance(const glm::vec3& velocity, float drop) {
    const float damping = std::pow(kFlightDamping, kFramesPerStep);
    glm::vec3 v = velocity;
    float height = drop;
    float covered = 0.0f;
    for (int i = 0; i < kMostSteps && height > 0.0f; ++i) {
        v.y -= engine::PhysicsSystem::kGravity * kStep;
        // Negative while the bomb still rises, which makes `height` grow.
        const float fall = -v.y * kStep;
        const float horizontal = std::sqrt(v.x * v.x + v.z * v.z) * kStep;
        // The last step counts only up to the touch-down.
        const float share = fall > height ? height / fall : 1.0f;
        covered += horizontal * share;
        height -= fall;
        v.x *= damping;
        v.z *= damping;
    }
    return covered;
}

float ThrowReach::SpeedFor(const glm::vec3& direction, float distance, float drop) {
    if (distance <= 0.0f) return 0.0f;
    // Settling this first guarantees that `high` reaches the distance throughout the search, so
    // the returned speed does not fall short.
    if (Distance(direction * kMaxSpeed, drop) <= distance) return kMaxSpeed;
    float low = 0.0f;
    float high = kMaxSpeed;
    for (int i = 0; i < kBisections; ++i) {
        const float mid = 0.5f * (low + high);
        (Distance(direction * mid, drop) < distance ? low : high) = mid;
    }
    return high;
}

// Solves drop = g * t^2 / 2 for t.
float ThrowReach::FallSeconds(float drop) {
    return drop > 0.0f ? std::sqrt(2.0f * drop / engine::PhysicsSystem::kGravity) : 0.0f;
}
