/*
 * Starts two independent timers on the first frame: a delayed call that deactivates the object
 * and, if asked for, a coroutine that scales it down frame by frame.
 */
#include "game/util/DelayDisable.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void DelayDisable::Fields(engine::FieldVisitor& v) {
    v.Field("lifeTime", lifeTime, engine::field::AtLeast(0).Units("s"));
    v.Field("sizeDecrease", sizeDecrease);
    v.Field("sizeDecreaseDelay", sizeDecreaseDelay, engine::field::AtLeast(0).Units("s"));
}

void DelayDisable::OnFirstFrame() {
    Invoke("Delayed", lifeTime, [this] { Delayed(); });
    if (sizeDecrease) StartRoutine(Shrink(sizeDecreaseDelay));
}

void DelayDisable::Delayed() {
    object().SetActive(false);
}

engine::Routine DelayDisable::Shrink(float delay) {
    co_await engine::WaitSeconds(delay);
    float size = transform().localScale().x;
    // The division needs lifeTime to exceed sizeDecreaseDelay. With the default 10 and 9 seconds,
    // a scale of 2 shrinks at 2 per second.
    const float rate = size / (lifeTime - sizeDecreaseDelay);
    while (size > 0.0f) {
        size -= rate * scene().time().deltaTime;
        transform().SetLocalScale({size, size, size});
        co_await engine::NextFrame();
    }
}
