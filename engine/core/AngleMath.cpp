/*
 * Measures turns the short way round the circle and eases an angle along them. SmoothDampAngle
 * gets its goal from DeltaAngle, which in turn relies on Repeat, so targets on either side of 0 or
 * 360 need no special care. Nothing is stored here; the only state is the caller's velocity.
 */
#include "engine/core/AngleMath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kRadToDeg = 57.29578f;

}  // namespace

float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can reach the end of the range: a tiny negative t plus 360 becomes exactly 360,
    // which has to read as 0.
    return wrapped >= length || wrapped < 0.0f ? 0.0f : wrapped;
}

float DeltaAngle(float current, float target) {
    // From 10 to 350 this gives 340, returned as -20; exactly 180 stays positive.
    const float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    const float goal = current + DeltaAngle(current, target);
    // The floor avoids a division by zero and, with an infinite maxSpeed, an infinity times zero
    // below.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = std::max(0.0f, maxSpeed * smoothTime);
    // Limits the distance chased, not the step itself: maxSpeed 90 and smoothTime 0.5 allow 45
    // degrees.
    const float change = std::clamp(current - goal, -maxChange, maxChange);
    const float reachable = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = reachable + (change + temp) * decay;
    // Never overshoot the goal: land on it and stop.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

float HeadingDegrees(const glm::vec3& direction) {
    // Without this, a z of negative zero would make atan2 return half a turn.
    if (direction.x == 0.0f && direction.z == 0.0f) return 0.0f;
    return std::atan2(direction.x, direction.z) * kRadToDeg;
}

}  // namespace engine
