#pragma once

#include <functional>
#include <optional>

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, in the object's local space.
// A box whose size is left at (0, 0, 0) fits the object's mesh when it wakes: its size and centre become the
// bounds the size provider reports for the object, or a unit box at the origin when there is none.
class BoxCollider : public Collider {
  public:
    // Local-space bounds of an object's mesh, if it has one. Installed by the layer that owns meshes.
    using SizeProvider = std::function<std::optional<Bounds>(const SceneObject&)>;
    static void SetSizeProvider(SizeProvider provider);

    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

    void Fields(FieldVisitor& v) override;
    BulletShape CreateShape(const glm::vec3& scale) const override;
    Bounds ShapeBounds(const glm::vec3& scale) const override;

  protected:
    void OnWake() override;

  private:
    glm::vec3 halfExtents(const glm::vec3& scale) const { return glm::abs(size_) * scale * 0.5f; }

    glm::vec3 size_{0.0f};
};

}  // namespace engine
