#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class CapsuleCollider;
class SceneObject;
class Transform;
}  // namespace engine

// The player's auto-aim: keeps the enemies inside its trigger volume, picks the nearest as `closestTarget`
// for the bomb weapon, and marks it on the floor (or shows the manual-aim marker when there is none).
class Weapon_autoTarget : public engine::Component {
  public:
    // Set while the weapon throws automatically; without it the target marker stays hidden and the
    // manual-aim marker shows all the time.
    bool useAim = false;
    bool autoThrowBlockedByWalls = false;
    engine::Transform* closestTarget = nullptr;
    std::vector<engine::SceneObject*> targetsInRange;
    engine::Transform* aim = nullptr;
    engine::Transform* aimManual = nullptr;
    engine::SceneObject* main = nullptr;
    engine::CapsuleCollider* col = nullptr;
    float aimYoffset = 0.36f;

    void Fields(engine::FieldVisitor& v) override;

    // Bus handler.
    void GameStart();

    // Whether a wall is the first thing between the player and `to` (both raised by half a unit).
    bool IsWallAtMyWay(const glm::vec3& to) const;

    void OnTriggerEnter(const engine::Collider& other) override { TakeIn(other); }
    void OnTriggerStay(const engine::Collider& other) override { TakeIn(other); }
    void OnTriggerLeave(const engine::Collider& other) override;

  protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

  private:
    void TakeIn(const engine::Collider& other);
    bool IsTarget(const engine::SceneObject& obj) const;
    bool Listed(const engine::SceneObject& obj) const;
    void PickNearest();
    void DropOneStraggler();
    void ShowMarkers(bool targetFound);

    bool started = false;
};
