#include "engine/physics/OverlapFinder.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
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

bool BoxesMeet(const btVector3& minA, const btVector3& maxA, const btVector3& minB, const btVector3& maxB) {
    return minA.x() <= maxB.x() && minB.x() <= maxA.x() && minA.z() <= maxB.z() && minB.z() <= maxA.z() &&
           minA.y() <= maxB.y() && minB.y() <= maxA.y();
}

std::uint64_t FirstSerial(const PhysicsBody& entry) {
    std::uint64_t first = UINT64_MAX;
    for (int i = 0; i < entry.childCount(); ++i)
        if (const Collider* c = entry.ColliderAt(i)) first = std::min(first, c->serial());
    return first;
}

}  // namespace

void OverlapFinder::Prepare(const std::vector<std::unique_ptr<PhysicsBody>>& entries, std::uint32_t layers) {
    candidates_.clear();
    for (const auto& entry : entries) {
        const std::uint32_t bit = PhysicsLayers::Mask(entry->layer());
        if (!entry->inWorld() || (bit & layers) == 0 || entry->childCount() == 0) continue;
        const btBroadphaseProxy& proxy = *entry->bullet().getBroadphaseHandle();
        candidates_.push_back({proxy.m_aabbMin, proxy.m_aabbMax, bit, FirstSerial(*entry), entry.get()});
    }
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& x, const Candidate& y) { return x.firstSerial < y.firstSerial; });
}

void OverlapFinder::Collect(const PhysicsBody& volume, const CollisionMatrix& matrix, std::vector<ColliderPair>& out) {
    Collider& own = *volume.ColliderAt(0);
    const btTransform world = volume.childWorld(0);
    btVector3 min, max;
    volume.childShape(0).getAabb(world, min, max);
    const btVector3 slack(kBoxSlack, kBoxSlack, kBoxSlack);
    min -= slack;
    max += slack;
    const std::uint32_t meets = matrix.Row(volume.layer());
    partners_.clear();
    for (const Candidate& candidate : candidates_)
        if ((candidate.layerBit & meets) != 0 && BoxesMeet(min, max, candidate.min, candidate.max))
            CollectFrom(candidate, volume, own.serial(), world);
    if (!std::is_sorted(partners_.begin(), partners_.end(),
                        [](const Partner& x, const Partner& y) { return x.serial < y.serial; }))
        std::sort(partners_.begin(), partners_.end(),
                  [](const Partner& x, const Partner& y) { return x.serial < y.serial; });
    for (const Partner& p : partners_) out.push_back(ColliderPair{&own, p.collider, &volume.listener(), p.listener});
}

void OverlapFinder::CollectFrom(const Candidate& candidate, const PhysicsBody& volume, std::uint64_t ownSerial,
                                const btTransform& world) {
    const PhysicsBody& other = *candidate.entry;
    if (other.key() == volume.key()) return;
    if (other.kind() == PhysicsBody::Kind::Trigger &&
        (!other.ColliderAt(0) || other.ColliderAt(0)->serial() < ownSerial))
        return;
    const btCollisionShape& shape = volume.childShape(0);
    for (int i = 0; i < other.childCount(); ++i)
        if (ShapeOverlap::Overlap(shape, world, other.childShape(i), other.childWorld(i))) {
            Collider* partner = other.ColliderAt(i);
            partners_.push_back({partner->serial(), partner, &other.listener()});
        }
}

}  // namespace engine
