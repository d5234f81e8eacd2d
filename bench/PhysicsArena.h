#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {
class PhysicsSystem;
class RigidBody;
class Scene;
}  // namespace engine

// A 40 x 40 walled arena with 16 wall pieces inside, and `bodies` dynamic bodies spread over it: a third
// fighters (capsules), a third bombs (spheres), a third bricks (boxes). With `volumes`, each fighter carries
// a trigger sphere of radius 3 as a child, like a bot's bomb range.
class PhysicsArena {
  public:
    // The arena's layout, shared with the plain-library version of it.
    static constexpr float kHalfSize = 20.0f;
    static constexpr int kPieces = 16;
    static glm::vec3 PiecePosition(int i);
    static glm::vec3 BodyPosition(int i);

    PhysicsArena(int bodies, bool volumes);

    // Kicks one body each frame so the arena keeps moving, then runs the frame.
    void Frame();
    engine::PhysicsSystem& physics() { return *physics_; }

  private:
    void Static(const char* name, const glm::vec3& position, const glm::vec3& size, int layer);
    void Dynamic(int i, bool volumes);

    engine::Runtime runtime_{7};
    engine::Scene* scene_ = nullptr;
    engine::PhysicsSystem* physics_ = nullptr;
    std::vector<engine::RigidBody*> bodies_;
    std::size_t next_ = 0;
};
