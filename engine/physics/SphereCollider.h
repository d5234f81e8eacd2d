#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center`; it grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void Fields(FieldVisitor& v) override;
    BulletShape CreateShape(const glm::vec3& scale) const override;
    Bounds ShapeBounds(const glm::vec3& scale) const override;

  private:
    float scaledRadius(const glm::vec3& scale) const;

    float radius_ = 0.5f;
};

}  // namespace engine
