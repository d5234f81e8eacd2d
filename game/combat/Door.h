#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Material;
class MeshCollider;
class RigidBody;
class SceneObject;
class Transform;
}  // namespace engine

// A door that takes a few whole hits (its own count or the door manager's) and then falls apart: the intact
// door hides, a dust cloud in `fxMat` rises, and its parts come loose, each thrown straight away from the
// blast.
class Door : public engine::Component {
  public:
    bool useCustomHP = false;
    int customHP = 3;
    bool destroyFX = true;
    engine::Material* fxMat = nullptr;
    bool destroyMeTest = false;
    engine::SceneObject* intactDoor = nullptr;
    std::vector<engine::Transform*> doorParts;
    std::vector<engine::MeshCollider*> meshColiders;
    std::vector<engine::RigidBody*> rigidBodies;
    float destroyPushForce = 150.0f;

    void Fields(engine::FieldVisitor& v) override;

    // One hit from a blast at `from`; the hit that takes the last one breaks the door.
    void Damage(glm::vec3 from);
    // Breaks the door now, throwing its parts away from `from`.
    void DestroyMe(glm::vec3 from);

    int hp() const { return HP; }

  protected:
    void OnFirstFrame() override;

  private:
    void HoldParts();

    int HP = 3;
};
