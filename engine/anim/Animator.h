#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/anim/StickmanClip.h"
#include "engine/anim/StickmanPose.h"
#include "engine/core/Component.h"

namespace engine {

// Plays the stickman's procedural clips. The integer parameter "condition" selects the clip; a change
// cross-fades from the pose on screen to the new clip over kBlendSeconds. Writing the value it already has
// changes nothing, and switching between two variants of one clip family (the two wins) keeps the playing
// clip. `speed` scales playback (and the blend) and persists until written again.
class Animator : public Component {
  public:
    static constexpr std::string_view kCondition = "condition";
    static constexpr float kBlendSeconds = 0.15f;

    void Fields(FieldVisitor& v) override;

    void SetInteger(std::string_view name, int value);
    // Zero for a parameter never written.
    int GetInteger(std::string_view name) const;
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    StickmanClip clip() const { return clip_; }
    // Seconds the current clip has played (scaled by speed).
    float clipTime() const { return clipTime_; }
    // 0 just after a switch, 1 once the new clip has fully taken over.
    float blendWeight() const { return blend_; }
    // The pose to draw now.
    StickmanPose Pose() const;

    // Advances playback by `seconds` of scene time.
    void Advance(float seconds);

  protected:
    void OnFrame() override;

  private:
    void Select(int condition);

    std::map<std::string, int, std::less<>> ints_;
    float speed_ = 1.0f;
    StickmanClip clip_ = StickmanClip::Idle;
    float clipTime_ = 0.0f;
    StickmanPose from_;  // the pose on screen when the last switch happened
    float blend_ = 1.0f;
};

}  // namespace engine
