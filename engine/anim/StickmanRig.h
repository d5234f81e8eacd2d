#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/anim/StickmanPose.h"

namespace engine {

// The stickman's body as rounded limbs: a torso, a round head, two-part arms and legs, each a segment between
// two joints with a radius. Built in the object's own space: feet on y = 0 when standing, facing +z, right +x;
// about kHeight tall.
class StickmanRig {
  public:
    struct Segment {
        glm::vec3 from;
        glm::vec3 to;
        float radius;
    };
    static constexpr float kHeight = 1.8f;
    static constexpr float kLimbRadius = 0.11f;
    static constexpr float kTorsoRadius = 0.17f;
    static constexpr float kHeadRadius = 0.28f;
    static constexpr float kEyeRadius = 0.055f;
    // Torso, collar (shoulder to shoulder), hips (hip to hip), then left and right upper arm, forearm, thigh,
    // shin.
    static constexpr int kSegmentCount = 11;

    explicit StickmanRig(const StickmanPose& pose);

    const std::array<Segment, kSegmentCount>& segments() const { return segments_; }
    const glm::vec3& headCentre() const { return head_; }
    // The two eyes on the front of the head, left then right.
    const std::array<glm::vec3, 2>& eyes() const { return eyes_; }
    // The lowest and highest points of the body (radii included), for bounds and tests.
    glm::vec3 Lowest() const;
    glm::vec3 Highest() const;

  private:
    std::array<Segment, kSegmentCount> segments_{};
    glm::vec3 head_{0.0f};
    std::array<glm::vec3, 2> eyes_{};
};

}  // namespace engine
