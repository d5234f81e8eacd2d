#pragma once

#include <vector>

#include "engine/physics/ColliderPair.h"

namespace engine {

// Compares each step's pairs with the last step's: pairs that began, continued or ended.
class PairTracker {
  public:
    enum class Phase { Begin, Continue, End };
    struct Event {
        Phase phase;
        ColliderPair pair;  // this step's data, or the last step's for an ended pair
    };

    // Takes this step's pairs (any order; for repeats the deepest is kept) and returns the changes ordered by
    // the creation order of `a`, then of `b`.
    const std::vector<Event>& Update(std::vector<ColliderPair>& current);
    void Clear();

  private:
    std::vector<ColliderPair> previous_;
    std::vector<Event> events_;
};

}  // namespace engine
