/*
 * Stores one bit mask per layer, where a set bit means the two layers meet. Set writes both rows,
 * so the order of a pair does not matter.
 */
#include "engine/physics/CollisionMatrix.h"

namespace engine {

// Everything meets at first, then exceptions are cleared. The Trigger loop runs last and decides
// each pair with that layer.
CollisionMatrix::CollisionMatrix() {
    rows_.fill(PhysicsLayers::kAll);
    for (int other : {PhysicsLayers::Fighter, PhysicsLayers::Bomb, PhysicsLayers::HeldBomb, PhysicsLayers::Debris})
        Set(PhysicsLayers::HeldBomb, other, false);
    // Trigger-layer volumes look for fighters only.
    for (int other = 0; other < PhysicsLayers::kCount; ++other)
        Set(PhysicsLayers::Trigger, other, other == PhysicsLayers::Fighter);
}

void CollisionMatrix::Set(int a, int b, bool collide) {
    if (!PhysicsLayers::Valid(a) || !PhysicsLayers::Valid(b)) return;
    if (collide) {
        rows_[a] |= PhysicsLayers::Mask(b);
        rows_[b] |= PhysicsLayers::Mask(a);
    } else {
        rows_[a] &= ~PhysicsLayers::Mask(b);
        rows_[b] &= ~PhysicsLayers::Mask(a);
    }
}

bool CollisionMatrix::Collides(int a, int b) const {
    return PhysicsLayers::Valid(a) && (rows_[a] & PhysicsLayers::Mask(b)) != 0;
}

}  // namespace engine
