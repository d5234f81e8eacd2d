#pragma once

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

// Which object a collider reported by a trigger volume stands for.
class ColliderBody {
  public:
    // The object of the rigid body the collider belongs to, so that a fighter whose collider sits on a child
    // object is found by its own object; a collider without a body stands for its own object.
    static engine::SceneObject& ObjectOf(const engine::Collider& collider);
};
