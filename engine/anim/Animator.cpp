/*
 * Plays one stickman clip at a time and fades to the next when the integer kCondition changes.
 * SetInteger hands a new value to Select, which restarts clip time and fade; OnFrame advances
 * both, and Pose computes the result on demand.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::Fields(FieldVisitor& v) {
    int condition = GetInteger(kCondition);
    v.Field("condition", condition);
    // Written back through SetInteger so that a value changed by the visitor also selects its
    // clip.
    SetInteger(kCondition, condition);
    v.Field("speed", speed_, field::AtLeast(0));
}

void Animator::SetInteger(std::string_view name, int value) {
    auto it = ints_.find(name);
    if (it != ints_.end() && it->second == value) return;
    if (it == ints_.end())
        ints_.emplace(std::string(name), value);
    else
        it->second = value;
    if (name == kCondition) Select(value);
}

int Animator::GetInteger(std::string_view name) const {
    const auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::Select(int condition) {
    if (!IsKnownCondition(condition))
        Log::Warning("Animator: no clip for condition " + std::to_string(condition) + "; playing idle");
    const StickmanClip next = ClipForCondition(condition);
    if (SameClipFamily(next, clip_)) return;
    // Must come before the resets below, since Pose reads them; a switch in mid-fade thus starts
    // from the blended pose.
    from_ = Pose();
    clip_ = next;
    clipTime_ = 0.0f;
    blend_ = 0.0f;
}

StickmanPose Animator::Pose() const {
    const StickmanPose target = EvaluateClip(clip_, clipTime_);
    if (blend_ >= 1.0f) return target;
    // Smoothstep so the fade starts and ends without a jolt.
    const float w = blend_ * blend_ * (3.0f - 2.0f * blend_);
    return StickmanPose::Blend(from_, target, w);
}

void Animator::Advance(float seconds) {
    // Speed scales the fade as well as the clip; 0 freezes both.
    const float dt = std::max(0.0f, seconds * speed_);
    clipTime_ += dt;
    blend_ = std::min(1.0f, blend_ + dt / kBlendSeconds);
}

void Animator::OnFrame() {
    Advance(scene().time().deltaTime);
}

}  // namespace engine
