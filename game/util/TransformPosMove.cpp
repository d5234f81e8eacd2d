/*
 * Runs a small state machine, one step per frame: xWay selects the outward phase, and loopX
 * decides how the object returns. The phases share xdel as their wait timer and change x, which
 * OnFrame then writes to the transform.
 */
#include "game/util/TransformPosMove.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void TransformPosMove::Fields(engine::FieldVisitor& v) {
    v.Field("offxetX", offxetX, engine::field::Units("world units"));
    v.Field("Xspeed", Xspeed, engine::field::AtLeast(0).Units("world units/s"));
    v.Field("xWay", xWay);
    v.Field("loopX", loopX);
    v.Field("xDelay", xDelay, engine::field::AtLeast(0).Units("s"));
    v.Field("xdel", xdel, engine::field::Units("s"));
}

void TransformPosMove::OnFirstFrame() {
    t = &transform();
    startX = x = t->localPosition().x;
    startY = t->localPosition().y;
}

void TransformPosMove::OnFrame() {
    const float dt = scene().time().deltaTime;
    if (xWay)
        SlideOut(dt);
    else if (loopX)
        SlideBack(dt);
    else
        WaitAndJumpBack(dt);
    t->SetLocalPosition({x, startY, 0.0f});
}

void TransformPosMove::SlideOut(float dt) {
    xdel += dt;
    // xdel keeps growing during the slide, so the wait happens once per outward trip.
    if (xdel < xDelay) return;
    x += Xspeed * dt;
    if (x > startX + offxetX) {
        xdel = 0.0f;
        xWay = false;
    }
}

void TransformPosMove::SlideBack(float dt) {
    x -= Xspeed * dt;
    // xdel is still 0 from the end of SlideOut, so the next trip waits again.
    if (x < startX) xWay = true;
}

void TransformPosMove::WaitAndJumpBack(float dt) {
    xdel += dt;
    if (xdel < xDelay) return;
    xWay = true;
    // Without this reset the wait at the start position would be skipped.
    xdel = 0.0f;
    x = startX;
}
