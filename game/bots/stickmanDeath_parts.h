#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Material;
class MeshRenderer;
class RigidBody;
}  // namespace engine

// The loose body pieces of a stickman, hidden children of the bot until its death throws them about.
class stickmanDeath_parts : public engine::Component {
  public:
    float power = 0.0f;
    std::vector<engine::MeshRenderer*> meshes;
    std::vector<engine::RigidBody*> rbs;

    void Fields(engine::FieldVisitor& v) override;

    // Gives every piece the material `mat`.
    void Setup(engine::Material* mat);
    // Shows and detaches every piece, then sends each body along `dir` at `power`; the first at a third of it.
    void Activate(glm::vec3 dir);
};
