#pragma once

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/ColliderPair.h"

namespace engine {

class CollisionMatrix;
class PhysicsBody;

// Each step, the colliders overlapping each trigger volume. The world entries a volume may meet are listed
// once per step with the boxes the broadphase holds for them, in the creation order of their colliders; each
// volume then tests those boxes against its own and runs the exact shape test only where they meet, so its
// partners come out in creation order without a broadphase query or a sort.
class OverlapFinder {
  public:
    // Lists the entries in the world whose layer is in `layers`.
    void Prepare(const std::vector<std::unique_ptr<PhysicsBody>>& entries, std::uint32_t layers);
    // Appends a pair for each collider overlapping `volume` (a one-shape trigger entry), ordered by the
    // partners' creation. Colliders of the volume's own body are left out, and of two volumes the earlier
    // one reports the pair.
    void Collect(const PhysicsBody& volume, const CollisionMatrix& matrix, std::vector<ColliderPair>& out);

  private:
    struct Candidate {
        btVector3 min, max;  // the box the broadphase holds
        std::uint32_t layerBit;
        std::uint64_t firstSerial;  // of its earliest collider
        const PhysicsBody* entry;
    };
    // A collider overlapping the volume being gathered, with its creation number at hand for sorting.
    struct Partner {
        std::uint64_t serial;
        Collider* collider;
        SceneObject* listener;
    };

    void CollectFrom(const Candidate& candidate, const PhysicsBody& volume, std::uint64_t ownSerial,
                     const btTransform& world);

    std::vector<Candidate> candidates_;
    std::vector<Partner> partners_;
};

}  // namespace engine
