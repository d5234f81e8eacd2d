#pragma once

namespace engine {

// How RigidBody::AddForce turns a vector into a velocity change for mass m over the next step of length dt.
enum class ForceMode {
    Force,          // dv = F / m * dt
    Acceleration,   // dv = a * dt, whatever the mass
    Impulse,        // dv = F / m
    VelocityChange  // dv = v, whatever the mass
};

}  // namespace engine
