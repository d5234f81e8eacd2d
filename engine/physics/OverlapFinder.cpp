/*
 * Lists the colliders that overlap a one-shape trigger volume. Prepare caches boxes, sphere data
 * and serials in candidates_, and Collect then reads that list for one volume after another
 * without changing it. The cache holds raw entry pointers and copied boxes, so Prepare has to run
 * again once entries move, change or go away.
 */
#include "engine/physics/OverlapFinder.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {
namespace {

// Boxes are compared this much larger than they are, so that rounding never drops a pair the exact test
// would find. [Units: world units]
constexpr btScalar kBoxSlack = 0.01f;

std::uint64_t FirstSerial(const PhysicsBody& entry) {
    std::uint64_t first = UINT64_MAX;
    for (int i = 0; i < entry.childCount(); ++i)
        if (const Collider* c = entry.ColliderAt(i)) first = std::min(first, c->serial());
    return first;
}

// The radius of a lone sphere entry; negative otherwise.
btScalar SphereRadius(const PhysicsBody& entry) {
    if (entry.childCount() != 1 || entry.childShape(0).getShapeType() != SPHERE_SHAPE_PROXYTYPE) return -1.0f;
    return static_cast<const btSphereShape&>(entry.childShape(0)).getRadius();
}

// Compares only the partner, because the pairs one Collect call appends share the same volume
// collider.
bool BySerial(const ColliderPair& x, const ColliderPair& y) {
    return x.b->serial() < y.b->serial();
}

}  // namespace

void OverlapFinder::Prepare(const std::vector<std::unique_ptr<PhysicsBody>>& entries, std::uint32_t layers) {
    candidates_.clear();
    for (const auto& entry : entries) {
        const std::uint32_t bit = PhysicsLayers::Mask(entry->layer());
        // An entry has a broadphase handle only while it is in the world, and childWorld(0) needs
        // at least one child, so both are checked before they are read.
        if (!entry->inWorld() || (bit & layers) == 0 || entry->childCount() == 0) continue;
        const btBroadphaseProxy& proxy = *entry->bullet().getBroadphaseHandle();
        candidates_.push_back({proxy.m_aabbMin, proxy.m_aabbMax, entry->childWorld(0).getOrigin(), SphereRadius(*entry),
                               bit, FirstSerial(*entry), entry->kind() == PhysicsBody::Kind::Trigger, entry.get()});
    }
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& x, const Candidate& y) { return x.firstSerial < y.firstSerial; });
}

void OverlapFinder::Collect(const PhysicsBody& volume, const CollisionMatrix& matrix,
                            std::vector<ColliderPair>& out) const {
    const Query query{volume, *volume.ColliderAt(0), volume.childShape(0), volume.childWorld(0), SphereRadius(volume)};
    btVector3 min, max;
    query.shape.getAabb(query.world, min, max);
    const btVector3 slack(kBoxSlack, kBoxSlack, kBoxSlack);
    min -= slack;
    max += slack;
    const btVector3& centre = query.world.getOrigin();
    const std::uint32_t meets = matrix.Row(volume.layer());
    // The list may already hold pairs of other volumes; only the part from here on is this call's
    // to sort.
    const std::size_t first = out.size();
    for (const Candidate& candidate : candidates_) {
        // The key test also drops the volume itself, which is among the candidates when its layer
        // was asked for.
        if ((candidate.layerBit & meets) == 0 || candidate.entry->key() == volume.key()) continue;
        // Of two volumes, the earlier one reports the pair.
        if (candidate.volume && candidate.firstSerial < query.own.serial()) continue;
        if (query.sphereRadius >= 0.0f && candidate.radius >= 0.0f) {
            // Squared values avoid a square root: radii 0.5 and 1 reach 1.5, so centres 1.2 apart
            // overlap (1.44 < 2.25), while spheres that just touch do not.
            const btScalar reach = query.sphereRadius + candidate.radius;
            if (centre.distance2(candidate.centre) < reach * reach)
                Pair(query, *candidate.entry->ColliderAt(0), *candidate.entry, out);
        } else if (TestAabbAgainstAabb2(min, max, candidate.min, candidate.max)) {
            CollectFrom(candidate, query, out);
        }
    }
    // Candidates are ordered by their first serial only. An entry with colliders 3 and 7 followed
    // by one with 5 gives 3, 7, 5, which has to be sorted.
    if (!std::is_sorted(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), BySerial))
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), BySerial);
}

void OverlapFinder::Pair(const Query& query, Collider& partner, const PhysicsBody& entry,
                         std::vector<ColliderPair>& out) {
    out.push_back(ColliderPair{&query.own, &partner, &query.volume.listener(), &entry.listener()});
}

// Tests child by child, so one entry can add several pairs, one for each of its colliders that
// overlaps.
void OverlapFinder::CollectFrom(const Candidate& candidate, const Query& query, std::vector<ColliderPair>& out) {
    const PhysicsBody& other = *candidate.entry;
    for (int i = 0; i < other.childCount(); ++i)
        if (ShapeOverlap::Overlap(query.shape, query.world, other.childShape(i), other.childWorld(i)))
            Pair(query, *other.ColliderAt(i), other, out);
}

}  // namespace engine
