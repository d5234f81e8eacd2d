#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A ribbon left behind the moving object: new points are laid while emitting, and each point fades out
// `time` seconds after it was laid.
class TrailRenderer : public Component {
  public:
    void Fields(FieldVisitor& v) override;

    bool emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

  private:
    bool emitting_ = true;
    float time_ = 5.0f;
    float width_ = 1.0f;
    glm::vec4 color_{1.0f};
};

}  // namespace engine
