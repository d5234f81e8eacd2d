#pragma once

#include <deque>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A ribbon left behind the moving object: new points are laid while emitting, and each point fades out
// `time` seconds after it was laid. Points already laid stay and fade when emitting stops; hiding the object
// hides the ribbon, and a ribbon shown again starts afresh.
class TrailRenderer : public Component {
  public:
    struct Point {
        glm::vec3 position;
        double laidAt;  // scene time
    };
    // Points closer than this to the last one are not laid.
    static constexpr float kMinVertexDistance = 0.05f;

    void Fields(FieldVisitor& v) override;

    bool emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

    // Oldest first.
    const std::deque<Point>& points() const { return points_; }
    // 1 for a point laid now, falling to 0 at `time` seconds old.
    float Freshness(const Point& point) const;
    void Clear() { points_.clear(); }

  protected:
    void OnEnabled() override { Clear(); }
    void OnAfterFrame() override;

  private:
    void DropExpired(double now);

    bool emitting_ = true;
    float time_ = 5.0f;
    float width_ = 1.0f;
    glm::vec4 color_{1.0f};
    std::deque<Point> points_;
};

}  // namespace engine
