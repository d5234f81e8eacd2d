/*
 * Converts points between the world and screen pixels and builds the matching view and projection
 * matrices. Both directions go through camera space and share focalScale() and aspect(), so a
 * change to either formula must keep them inverse to each other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.1415927f / 180.0f;
// Depths closer to the camera plane than this project as if at this depth, so no point maps to infinity.
constexpr float kMinDepth = 1e-6f;

}  // namespace

void Camera::Fields(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView_, field::Above(0).Below(180).Units("degrees"));
    v.Field("nearClip", nearClip_, field::Above(0).Units("world units"));
    v.Field("farClip", farClip_, field::Above(0).Units("world units"));
    v.Field("pixelWidth", pixelWidth_, field::AtLeast(1).Units("pixels"));
    v.Field("pixelHeight", pixelHeight_, field::AtLeast(1).Units("pixels"));
    v.Field("backgroundColor", backgroundColor_, field::Range(0, 1));
    v.Field("depthOnly", depthOnly_);
}

void Camera::SetScreenSize(int width, int height) {
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
}

float Camera::aspect() const {
    return static_cast<float>(std::max(1, pixelWidth_)) / static_cast<float>(std::max(1, pixelHeight_));
}

float Camera::focalScale() const {
    // A field of view of 90 degrees gives 1, and 60 degrees gives about 1.73: a narrower view
    // magnifies more.
    return 1.0f / std::tan(fieldOfView_ * kDegToRad * 0.5f);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::conjugate(transform().rotation()) * (world - transform().position());
    // copysign keeps the point on its own side of the camera plane. Only the division uses this
    // depth; the returned z is the real one.
    const float depth = std::abs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
    const float f = focalScale();
    const float ndcX = local.x * f / (aspect() * depth);
    // With a 90 degree view 720 pixels high, a point 5 up at depth 10 gives ndcY 0.5 and lands at
    // y = 1.5 * 0.5 * 720 = 540.
    const float ndcY = local.y * f / depth;
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(pixelWidth_),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(pixelHeight_), local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const float ndcX = screen.x / static_cast<float>(std::max(1, pixelWidth_)) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(std::max(1, pixelHeight_)) * 2.0f - 1.0f;
    const float f = focalScale();
    // Undoes the perspective division by multiplying with the depth, so a depth of 0 gives the
    // camera's position for every pixel.
    const glm::vec3 local{ndcX * aspect() * screen.z / f, ndcY * screen.z / f, screen.z};
    return transform().position() + transform().rotation() * local;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The conjugate of a unit quaternion is its inverse. The translation is applied first, then
    // the turn; the object's scale plays no part.
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(transform().rotation()));
    return rotation * glm::translate(glm::mat4(1.0f), -transform().position());
}

// The camera space looks down +z; OpenGL's clip space looks down -z, so z is flipped here and nowhere else.
glm::mat4 Camera::projectionMatrix() const {
    const float f = focalScale();
    const float n = nearClip_;
    const float far = farClip_;
    glm::mat4 m(0.0f);
    m[0][0] = f / aspect();
    m[1][1] = f;
    // The 1 in m[2][3] copies z into w. At z = n the depth row gives -n, and at z = far it gives
    // far, so dividing by w yields -1 and 1.
    m[2][2] = (far + n) / (far - n);
    m[2][3] = 1.0f;
    m[3][2] = -2.0f * far * n / (far - n);
    return m;
}

void Camera::SetTargetTexture(RenderTexture* texture) {
    targetTexture_ = texture;
    // The size is copied once. Passing null keeps the last size, so going back to the screen needs
    // a SetScreenSize call.
    if (texture) SetScreenSize(texture->width(), texture->height());
}

int Camera::TakeRenderRequests() {
    const int n = renderRequests_;
    renderRequests_ = 0;
    return n;
}

}  // namespace engine
