/*
 * Keeps a queue of timed positions, oldest in front: after each frame the expired ones leave the
 * front and, while emitting, the object's place joins the back.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void TrailRenderer::Fields(FieldVisitor& v) {
    v.Field("emitting", emitting_);
    v.Field("time", time_, field::AtLeast(0).Units("s"));
    v.Field("width", width_, field::AtLeast(0).Units("world units"));
    v.Field("color", color_, field::Range(0, 1));
}

float TrailRenderer::Freshness(const Point& point) const {
    if (time_ <= 0.0f) return 0.0f;
    const double age = scene().time().time - point.laidAt;
    return std::clamp(1.0f - static_cast<float>(age) / time_, 0.0f, 1.0f);
}

void TrailRenderer::DropExpired(double now) {
    while (!points_.empty() && now - points_.front().laidAt >= time_) points_.pop_front();
}

void TrailRenderer::OnAfterFrame() {
    const double now = scene().time().time;
    DropExpired(now);
    if (!emitting_) return;
    const glm::vec3 here = transform().position();
    // A nearly still object renews its last point's time instead of adding points. The distance is
    // from the stored place, so slow steps add up: at 0.02 a frame, the third lays a point.
    if (!points_.empty() && glm::distance(points_.back().position, here) < kMinVertexDistance) {
        points_.back().laidAt = now;
        return;
    }
    points_.push_back({here, now});
}

}  // namespace engine
