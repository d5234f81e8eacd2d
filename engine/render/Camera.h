#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RenderTexture;

// A perspective camera looking along its object's forward axis (+z in its own space, y up, x right). The
// screen size is kept here even without a window, so screen positions mean the same headless and windowed.
// Screen points are pixels from the bottom-left corner plus a depth along the camera's forward axis.
// A camera with a target texture draws into it instead of the screen; a depth-only one writes depth alone and
// draws only when asked with Render().
class Camera : public Component {
  public:
    void Fields(FieldVisitor& v) override;

    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClip() const { return nearClip_; }
    void SetNearClip(float distance) { nearClip_ = distance; }
    float farClip() const { return farClip_; }
    void SetFarClip(float distance) { farClip_ = distance; }
    const glm::vec4& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const glm::vec4& color) { backgroundColor_ = color; }

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // Sizes below one pixel count as one.
    void SetScreenSize(int width, int height);
    float aspect() const;

    // (x px from the left, y px from the bottom, depth along forward). A point behind the camera has a
    // negative depth and lands mirrored through the screen centre.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at screen (x, y) and the given depth along forward.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    // World to the camera's own space (x right, y up, z forward: the same handedness as the world).
    glm::mat4 worldToCameraMatrix() const;
    // Camera space to clip space: x and y in -1..1 across the view, depth mapped to -1 (near) .. 1 (far).
    glm::mat4 projectionMatrix() const;

    // Where the camera draws: null for the screen. The texture's size sets the camera's pixel size.
    RenderTexture* targetTexture() const { return targetTexture_; }
    void SetTargetTexture(RenderTexture* texture);
    bool depthOnly() const { return depthOnly_; }
    void SetDepthOnly(bool depthOnly) { depthOnly_ = depthOnly; }
    // Cameras drawing into a texture are drawn when asked: each Render() call draws the view once, at the
    // next drawing of the frame (headless runs draw nothing).
    void Render() { ++renderRequests_; }
    // Taken by the renderer: how many renders were asked since it last looked.
    int TakeRenderRequests();

  private:
    // 1 / tan(fieldOfView / 2): how far a unit of depth reaches to the top edge of the screen.
    float focalScale() const;

    float fieldOfView_ = 60.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
    glm::vec4 backgroundColor_{0.55f, 0.78f, 0.95f, 1.0f};
    RenderTexture* targetTexture_ = nullptr;
    bool depthOnly_ = false;
    int renderRequests_ = 0;
};

}  // namespace engine
