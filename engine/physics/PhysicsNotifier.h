#pragma once

#include "engine/physics/ColliderPair.h"
#include "engine/physics/PairTracker.h"

namespace engine {

// Delivers contact and trigger notifications for one pair to both sides: every enabled, started component on
// each collider's object, then on the body's object when that is another one. Whether a component may hear is
// checked at the moment of delivery, so a handler that hides an object silences it for the rest of the
// dispatch.
class PhysicsNotifier {
  public:
    static void Contact(const ColliderPair& pair);
    static void Trigger(PairTracker::Phase phase, const ColliderPair& pair);
};

}  // namespace engine
