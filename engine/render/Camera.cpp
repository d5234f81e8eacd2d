#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.1415927f / 180.0f;
// Depths closer to the camera plane than this project as if at this depth, so no point maps to infinity.
constexpr float kMinDepth = 1e-6f;

}  // namespace

void Camera::Fields(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView_);
    v.Field("nearClip", nearClip_);
    v.Field("farClip", farClip_);
    v.Field("pixelWidth", pixelWidth_);
    v.Field("pixelHeight", pixelHeight_);
}

void Camera::SetScreenSize(int width, int height) {
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
}

float Camera::aspect() const {
    return static_cast<float>(std::max(1, pixelWidth_)) / static_cast<float>(std::max(1, pixelHeight_));
}

float Camera::focalScale() const {
    return 1.0f / std::tan(fieldOfView_ * kDegToRad * 0.5f);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::conjugate(transform().rotation()) * (world - transform().position());
    const float depth = std::abs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
    const float f = focalScale();
    const float ndcX = local.x * f / (aspect() * depth);
    const float ndcY = local.y * f / depth;
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(pixelWidth_),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(pixelHeight_), local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const float ndcX = screen.x / static_cast<float>(std::max(1, pixelWidth_)) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(std::max(1, pixelHeight_)) * 2.0f - 1.0f;
    const float f = focalScale();
    const glm::vec3 local{ndcX * aspect() * screen.z / f, ndcY * screen.z / f, screen.z};
    return transform().position() + transform().rotation() * local;
}

}  // namespace engine
