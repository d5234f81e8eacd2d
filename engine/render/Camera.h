#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A perspective camera looking along its object's forward axis (+z in its own space, y up, x right). The
// screen size is kept here even without a window, so screen positions mean the same headless and windowed.
// Screen points are pixels from the bottom-left corner plus a depth along the camera's forward axis.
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

  private:
    // 1 / tan(fieldOfView / 2): how far a unit of depth reaches to the top edge of the screen.
    float focalScale() const;

    float fieldOfView_ = 60.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
};

}  // namespace engine
