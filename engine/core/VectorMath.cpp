/*
 * Converts between Euler angles, quaternions and look directions, and supplies guarded vector
 * steps. The conversions share one axis order, so QuatToEuler can read its angles straight from
 * the matrix entries that EulerToQuat's product yields.
 */
#include "engine/core/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/AngleMath.h"

namespace engine {
namespace {

constexpr float kNearZero = 1e-5f;
// |sin(pitch)| above this counts as gimbal lock: yaw and roll turn about the same axis.
constexpr double kGimbalLock = 0.999999;

glm::quat AxisTurn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

double ToDegrees(double radians) {
    return radians * 180.0 / 3.14159265358979323846;
}

float WrapDegrees(double degrees) {
    return Repeat(static_cast<float>(degrees), 360.0f);
}

}  // namespace

glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > kNearZero ? v / length : glm::vec3(0.0f);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // Zero distance is caught first because the next line divides by it. A negative maxDelta never
    // counts as arrival, so it moves the point away from the target.
    if (distance == 0.0f || (maxDelta >= 0.0f && distance <= maxDelta)) return target;
    return current + toTarget / distance * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    // The step takes the sign of the remaining distance: from 5 towards 2 by 1 gives 4.
    return current + std::copysign(maxDelta, target - current);
}

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
    // The rightmost turn acts on a vector first, so changing the order of the factors would change
    // the meaning of the angles and break QuatToEuler.
    return AxisTurn(degrees.y, {0.0f, 1.0f, 0.0f}) * AxisTurn(degrees.x, {1.0f, 0.0f, 0.0f}) *
           AxisTurn(degrees.z, {0.0f, 0.0f, 1.0f});
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // With R = Ry Rx Rz: R[1][2] = -sin(pitch); R[0][2], R[2][2] carry yaw; R[1][0], R[1][1] carry roll.
    // glm matrices are indexed [column][row].
    const glm::dmat3 r = glm::mat3_cast(glm::dquat(glm::normalize(q)));
    // Rounding can push the entry just past 1, where asin would return NaN.
    const double sinPitch = std::clamp(-r[2][1], -1.0, 1.0);
    const double pitch = std::asin(sinPitch);
    if (std::abs(sinPitch) > kGimbalLock) {
        // Roll is folded into yaw here, as only their combination can be told. At pitch 90, yaw 30
        // with roll 10 comes back as yaw 20 with roll 0.
        const double yaw = std::atan2(-r[0][2], r[0][0]);
        return {WrapDegrees(ToDegrees(pitch)), WrapDegrees(ToDegrees(yaw)), 0.0f};
    }
    const double yaw = std::atan2(r[2][0], r[2][2]);
    const double roll = std::atan2(r[0][1], r[1][1]);
    return {WrapDegrees(ToDegrees(pitch)), WrapDegrees(ToDegrees(yaw)), WrapDegrees(ToDegrees(roll))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = SafeNormalize(forward);
    if (f == glm::vec3(0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 right = SafeNormalize(glm::cross(up, f));
    // The cross product vanishes when up is parallel to f or is itself zero, leaving no sideways
    // axis to build from.
    if (right == glm::vec3(0.0f)) return glm::quat(glm::vec3(0.0f, 0.0f, 1.0f), f);
    // The columns are where x, y and z end up. The middle one is computed anew, because the given
    // up need not be at right angles to f.
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(f, right), f)));
}

glm::vec3 Forward(const glm::quat& q) {
    return q * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Right(const glm::quat& q) {
    return q * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Up(const glm::quat& q) {
    return q * glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace engine
