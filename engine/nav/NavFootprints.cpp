/*
 * Finds what changed between two sets of keyed boxes by sorting the new set and walking it in step
 * with the stored one, which Update left sorted the last time.
 */
#include "engine/nav/NavFootprints.h"

#include <algorithm>

namespace engine {
namespace {

bool SameBox(const NavBounds& a, const NavBounds& b) {
    return a.min == b.min && a.max == b.max;
}

}  // namespace

std::vector<NavBounds> NavFootprints::Update(std::vector<Piece> next) {
    std::sort(next.begin(), next.end(), [](const Piece& a, const Piece& b) { return a.key < b.key; });
    std::vector<NavBounds> changed;
    auto old = pieces_.begin();
    auto now = next.begin();
    while (old != pieces_.end() || now != next.end()) {
        // The smaller key has no partner on the other side: old keys 1, 3 against new keys 2, 3
        // report 1, then 2, then compare 3.
        if (now == next.end() || (old != pieces_.end() && old->key < now->key)) {
            changed.push_back((old++)->bounds);
        } else if (old == pieces_.end() || now->key < old->key) {
            changed.push_back((now++)->bounds);
        } else {
            if (!SameBox(old->bounds, now->bounds)) {
                changed.push_back(old->bounds);
                changed.push_back(now->bounds);
            }
            ++old;
            ++now;
        }
    }
    pieces_ = std::move(next);
    return changed;
}

}  // namespace engine
