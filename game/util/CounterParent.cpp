/*
 * Deactivates a counter's parent, or the counter itself without one.
 */
#include "game/util/CounterParent.h"

#include "engine/core/SceneObject.h"

void CounterParent::Hide(engine::SceneObject& counter) {
    engine::SceneObject* holder = counter.parent();
    (holder ? *holder : counter).SetActive(false);
}
