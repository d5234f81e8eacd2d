#pragma once

#include <array>
#include <cstdint>

#include "engine/physics/PhysicsLayers.h"

namespace engine {

// Which layers collide (and pair as trigger and partner) with which; symmetric. Starts with the plan
// described in PhysicsLayers.h.
class CollisionMatrix {
  public:
    CollisionMatrix();

    // Layers outside 0..31 are ignored.
    void Set(int a, int b, bool collide);
    // False when either layer is outside 0..31.
    bool Collides(int a, int b) const;
    // The layers that meet `layer`, as a layer mask; 0 for a layer outside 0..31.
    std::uint32_t Row(int layer) const { return PhysicsLayers::Valid(layer) ? rows_[layer] : 0u; }

  private:
    std::array<std::uint32_t, PhysicsLayers::kCount> rows_;
};

}  // namespace engine
