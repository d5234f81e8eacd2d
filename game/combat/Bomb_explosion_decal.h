#pragma once

#include "engine/core/Component.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

// Leaves a scorch mark on the floor under the bomb when it explodes, turned a random way about world up.
class Bomb_explosion_decal : public engine::Component {
  public:
    const engine::Template* explosionDecal = nullptr;
    engine::Transform* from = nullptr;
    int floor = 0;  // layer mask of the floor

    void Fields(engine::FieldVisitor& v) override;

    // Nothing when no floor lies within 100 units straight below `from`.
    void CreateDecal();
};
