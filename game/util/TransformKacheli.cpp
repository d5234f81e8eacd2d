/*
 * Moves an angle back and forth between two limits around a centre taken when the component is
 * enabled.
 */
#include "game/util/TransformKacheli.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
constexpr float kDegreesPerSpeed = 10.0f;
}

void TransformKacheli::Fields(engine::FieldVisitor& v) {
    v.Field("speed", speed, engine::field::AtLeast(0));
    v.Field("angle", angle, engine::field::AtLeast(0).Units("degrees"));
}

void TransformKacheli::OnEnabled() {
    z = z0 = transform().localEulerAngles().z;
}

void TransformKacheli::OnFrame() {
    const float step = speed * kDegreesPerSpeed * scene().time().deltaTime;
    if (way) {
        z += step;
        // The turn comes after the limit is passed, so the swing can overshoot by up to one step.
        // By default, 10 degrees each side at 10 degrees per second, a crossing takes about 2
        // seconds.
        if (z > z0 + angle) way = false;
    } else {
        z -= step;
        if (z < z0 - angle) way = true;
    }
    transform().SetLocalEulerAngles({0.0f, 0.0f, z});
}
