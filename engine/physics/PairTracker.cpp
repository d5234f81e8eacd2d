/*
 * Turns the pair lists of successive steps into begin, continue and end events. Update puts the
 * new list in order and walks it beside the stored one like a merge, which works only because both
 * are sorted by Before. Clear forgets the stored pairs without sending end events for them.
 */
#include "engine/physics/PairTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace engine {
namespace {

bool Before(const ColliderPair& x, const ColliderPair& y) {
    if (x.a->serial() != y.a->serial()) return x.a->serial() < y.a->serial();
    return x.b->serial() < y.b->serial();
}

bool Same(const ColliderPair& x, const ColliderPair& y) {
    return x.a == y.a && x.b == y.b;
}

// Sorted, one entry per pair: the deepest. Pairs that come sorted are left as they are.
void Normalise(std::vector<ColliderPair>& pairs) {
    const auto order = [](const ColliderPair& x, const ColliderPair& y) {
        return Before(x, y) || (Same(x, y) && x.distance < y.distance);
    };
    if (!std::is_sorted(pairs.begin(), pairs.end(), order)) std::sort(pairs.begin(), pairs.end(), order);
    // unique keeps the first of equal pairs, which the order above makes the one with the smallest
    // distance.
    pairs.erase(std::unique(pairs.begin(), pairs.end(), Same), pairs.end());
}

}  // namespace

const std::vector<PairTracker::Event>& PairTracker::Update(std::vector<ColliderPair>& current) {
    Normalise(current);
    events_.clear();
    auto was = previous_.begin();
    auto now = current.begin();
    while (was != previous_.end() || now != current.end()) {
        // With P, Q stored and Q, R new, the walk gives End P, Continue Q, Begin R. It reads the
        // serials of stored colliders, so those must still exist.
        if (now == current.end() || (was != previous_.end() && Before(*was, *now))) {
            events_.push_back({Phase::End, *was++});
        } else if (was == previous_.end() || Before(*now, *was)) {
            events_.push_back({Phase::Begin, *now++});
        } else {
            events_.push_back({Phase::Continue, *now++});
            ++was;
        }
    }
    // The caller's vector comes back holding the last step's pairs.
    previous_.swap(current);
    return events_;
}

void PairTracker::Clear() {
    previous_.clear();
    events_.clear();
}

}  // namespace engine
