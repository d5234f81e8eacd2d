#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An upright cylinder around `center` along the local y axis, `height` from end to end: the solid of the
// "cylinder" mesh (radius 0.5, height 2) at the defaults. The radius grows with the larger of the x and z
// scales, the height with the y scale.
class CylinderCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);

    void Fields(FieldVisitor& v) override;
    BulletShape CreateShape(const glm::vec3& scale) const override;
    Bounds ShapeBounds(const glm::vec3& scale) const override;
    // Radius, half the height and radius again, under `scale`.
    glm::vec3 halfExtents(const glm::vec3& scale) const;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
