#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Vector and rotation helpers for the game's space: x right, y up, z forward (left-handed), angles in
// degrees. Euler angles (pitch x, yaw y, roll z) compose as R = Ry * Rx * Rz: roll first, then pitch, then
// yaw.

// The unit vector along v, or zero when v is (nearly) zero; never NaN.
glm::vec3 SafeNormalize(const glm::vec3& v);

// `current` moved towards `target` by at most `maxDelta`, landing exactly on it when close enough.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);

float Clamp01(float t);

// Linear interpolation with t clamped to 0..1 (floats, vectors, colours).
template <typename T>
T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * Clamp01(t);
}

// The rotation of Euler angles in degrees.
glm::quat EulerToQuat(const glm::vec3& degrees);
// Euler angles in degrees, each in [0, 360), that give back q. At gimbal lock (pitch ±90) roll reads 0.
glm::vec3 QuatToEuler(const glm::quat& q);

// The rotation that turns +z to `forward` and +y as near to `up` as it can; identity for a zero forward. A
// forward parallel to `up` takes the shortest turn from +z.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

// The rotated +z, +x and +y axes.
glm::vec3 Forward(const glm::quat& q);
glm::vec3 Right(const glm::quat& q);
glm::vec3 Up(const glm::quat& q);

}  // namespace engine
