#pragma once

#include <glm/vec3.hpp>
#include <limits>

namespace engine {

// Angle helpers; every angle is in degrees.

// t wrapped into [0, length): t - floor(t / length) * length. A result that rounds up to `length` reads 0; a
// non-positive length gives 0.
float Repeat(float t, float length);

// The shortest signed turn from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);

// Critically damped smoothing of an angle towards `target` along the shortest turn. `velocity` (degrees per
// second) is carried between calls by the caller; the change per call is capped by `maxSpeed`. The result is
// not wrapped, so it stays continuous from `current`.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = std::numeric_limits<float>::infinity());

// The heading of a direction on the floor: atan2(x, z) in degrees, 0 along +z, 90 along +x; 0 for a direction
// with no horizontal part.
float HeadingDegrees(const glm::vec3& direction);

}  // namespace engine
