#pragma once

#include <glm/vec3.hpp>

// How far a thrown bomb carries. A thrown bomb flies under gravity, advanced by physics steps, while its
// horizontal speed is damped by a factor every frame; it comes down where its lowest point meets the floor.
class ThrowReach {
  public:
    // Horizontal speed kept from one 60 Hz frame to the next in flight.
    static constexpr float kFlightDamping = 0.996f;
    // The fastest launch a throw is given, whatever the distance asked for.
    static constexpr float kMaxSpeed = 40.0f;

    // The horizontal distance covered by a bomb launched at `velocity` from `drop` above the height at which
    // it touches down.
    static float Distance(const glm::vec3& velocity, float drop);
    // The launch speed along the unit vector `direction` (which must point below the horizon or along it)
    // that carries a bomb `distance` from `drop` above its touch-down height; 0 for no distance, kMaxSpeed
    // for one out of reach.
    static float SpeedFor(const glm::vec3& direction, float distance, float drop);
    // How long a bomb launched level takes to come down `drop`.
    static float FallSeconds(float drop);
};
