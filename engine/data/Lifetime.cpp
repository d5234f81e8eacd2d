/*
 * Each enabling queues a delayed hide, which takes effect only if no later enabling has happened.
 */
#include "engine/data/Lifetime.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"

namespace engine {

void Lifetime::Fields(FieldVisitor& v) {
    v.Field("seconds", seconds, field::AtLeast(0).Units("s"));
}

void Lifetime::OnEnabled() {
    const unsigned showing = ++shown_;
    Invoke("Expire", seconds, [this, showing] {
        // After a second showing, the first call still holds 1 while shown_ is 2, so it does
        // nothing.
        if (showing == shown_ && isActiveAndEnabled()) object().SetActive(false);
    });
}

}  // namespace engine
