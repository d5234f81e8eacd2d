/*
 * Drives the object's x and y scale back and forth as two independent swings, advanced by the
 * fixed time step and written together.
 */
#include "game/camera/TransformShake.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void TransformShake::Fields(engine::FieldVisitor& v) {
    v.Field("startX", startX);
    v.Field("endX", endX);
    v.Field("Xspeed", Xspeed, engine::field::AtLeast(0).Units("1/s"));
    v.Field("startY", startY);
    v.Field("endY", endY);
    v.Field("Yspeed", Yspeed, engine::field::AtLeast(0).Units("1/s"));
    v.Field("yWay", yWay);
    v.Field("xWay", xWay);
    v.Field("t", t);
    v.Field("x", x);
    v.Field("y", y);
}

void TransformShake::OnFirstFrame() {
    t = &transform();
    // The current values restart from the start values whatever the fields held, while `xWay` and
    // `yWay` are kept and decide the first direction.
    x = startX;
    y = startY;
}

void TransformShake::OnPhysicsStep() {
    const float dt = scene().time().fixedDeltaTime;
    Swing(y, yWay, startY, endY, Yspeed * dt);
    Swing(x, xWay, startX, endX, Xspeed * dt);
    t->SetLocalScale({x, y, 0.0f});
}

void TransformShake::Swing(float& value, bool& growing, float start, float end, float delta) {
    if (growing) {
        value += delta;
        // Nothing is clamped: with end 1 and delta 0.25, a value of 1 still grows to 1.25 before
        // it turns.
        if (value > end) growing = false;
    } else {
        value -= delta;
        if (value < start) growing = true;
    }
}
