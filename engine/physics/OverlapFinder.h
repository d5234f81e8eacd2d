#pragma once

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/ColliderPair.h"

class btCollisionShape;

namespace engine {

class CollisionMatrix;
class PhysicsBody;

// Each step, the colliders overlapping each trigger volume. The world entries a volume may meet are listed
// once per step with the boxes the broadphase holds for them, in the creation order of their colliders; each
// volume then tests those boxes against its own and runs the exact shape test only where they meet, so its
// partners come out in creation order without a broadphase query, sorted only when an entry of several colliders
// interleaves with another in creation order. A lone sphere meets a sphere volume by the distance of the centres
// alone, as the exact test decides it.
class OverlapFinder {
  public:
    // Lists the entries in the world whose layer is in `layers`.
    void Prepare(const std::vector<std::unique_ptr<PhysicsBody>>& entries, std::uint32_t layers);
    // Appends a pair for each collider overlapping `volume` (a one-shape trigger entry), ordered by the
    // partners' creation. Colliders of the volume's own body are left out, and of two volumes the earlier
    // one reports the pair.
    void Collect(const PhysicsBody& volume, const CollisionMatrix& matrix, std::vector<ColliderPair>& out) const;

  private:
    struct Candidate {
        btVector3 min, max;  // the box the broadphase holds
        btVector3 centre;    // of a lone sphere
        btScalar radius;     // of a lone sphere; negative for any other shape or several shapes
        std::uint32_t layerBit;
        std::uint64_t firstSerial;  // of its earliest collider
        bool volume;
        const PhysicsBody* entry;
    };
    struct Query {
        const PhysicsBody& volume;
        Collider& own;
        const btCollisionShape& shape;
        const btTransform world;
        btScalar sphereRadius;  // negative when the volume is no sphere
    };

    static void Pair(const Query& query, Collider& partner, const PhysicsBody& entry, std::vector<ColliderPair>& out);
    static void CollectFrom(const Candidate& candidate, const Query& query, std::vector<ColliderPair>& out);

    std::vector<Candidate> candidates_;
};

}  // namespace engine
