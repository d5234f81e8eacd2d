#pragma once

#include <limits>
#include <string_view>

#include "game/pickups/SavedInt.h"

// The stored keys of the player's gold and hat, with the values they may hold.
class GoldKeys {
  public:
    // Gold is never negative.
    static SavedInt Gold(std::string_view key) { return SavedInt(key, 0, std::numeric_limits<int>::max()); }
    // A hat index: -1 for none, else an index into a list of `hatCount` hats.
    static SavedInt Hat(std::string_view key, int hatCount) { return SavedInt(key, -1, hatCount - 1); }
};
