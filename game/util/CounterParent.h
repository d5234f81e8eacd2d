#pragma once

namespace engine {
class SceneObject;
}

// The on-screen counters sit inside a holder object that frames them; a counter the level does not use hides
// its holder (or itself, at the top of the scene).
class CounterParent {
  public:
    static void Hide(engine::SceneObject& counter);
};
