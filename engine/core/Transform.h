#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

// Position, rotation and scale of one scene object relative to its parent. World values are derived through
// the parent chain and cached until something above or at this transform changes.
// Space: x right, y up, z forward (left-handed); angles in degrees.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetEulerAngles(const glm::vec3& degrees);
    // Both at once, walking the subtree once.
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    const glm::mat4& localToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }

    // Goes up whenever the world pose of this transform may have changed (it or an ancestor moved, or it
    // changed parents); lets systems notice moves cheaply. Counted per transform and summed up the parent
    // chain, so a move costs no walk of the subtree for it.
    unsigned long long version() const;

    // The local pose is to be taken anew (the parent changed while the local pose was kept).
    void InvalidateWorld();
    // Called by the hierarchy after the parent changed: version() goes on from `versionBefore`, the version
    // read under the old parent.
    void Reparented(unsigned long long versionBefore);

  private:
    void Update() const;
    void MarkDirty();

    SceneObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    mutable bool dirty_ = true;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale_{1.0f};
    unsigned long long ownVersion_ = 0;
};

}  // namespace engine
