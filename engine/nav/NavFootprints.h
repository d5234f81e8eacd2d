#pragma once

#include <cstdint>
#include <vector>

#include "engine/nav/NavBounds.h"

namespace engine {

// The boxes of the pieces of geometry a navigation mesh was last built from, each under a stable key (a
// collider's creation number). Comparing them with the pieces of the next build tells which regions of
// the mesh must be built again.
class NavFootprints {
  public:
    struct Piece {
        std::uint64_t key;
        NavBounds bounds;
    };

    // Takes `next` as the new set and returns the boxes that changed since the last one: those of pieces
    // that went away or appeared, and both the old and the new box of a piece that moved; in key order.
    std::vector<NavBounds> Update(std::vector<Piece> next);

    const std::vector<Piece>& pieces() const { return pieces_; }

  private:
    std::vector<Piece> pieces_;  // by key
};

}  // namespace engine
