#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along one local axis (`direction` 0 = x, 1 = y, 2 = z), `height` from end to end
// (never less than the diameter). The radius grows with the larger of the two other axes of the scale.
class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);

    void Fields(FieldVisitor& v) override;
    BulletShape CreateShape(const glm::vec3& scale) const override;
    Bounds ShapeBounds(const glm::vec3& scale) const override;

  private:
    struct Size {
        int axis;
        float radius;
        float height;  // end to end
    };
    Size scaledSize(const glm::vec3& scale) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
